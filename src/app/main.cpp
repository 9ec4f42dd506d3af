// The program's entry: the application and its main form, then the message loop.
#include "app/process_start.h"
#include "app/toolkit_loader.h"
#include "platform/executable_path.h"
#include "ui/application.h"
#include "ui/main_form.h"

int main() {
    velmora::StartProcess();
    velmora::TApplication application(velmora::LoadProgramToolkit);
    application.SetTitle("Velmora");
    velmora::TMainForm mainForm(application, velmora::ExecutableFolder());
    application.CreateForm(mainForm);
    // The form is created hidden: only the check's show puts it on screen.
    application.SetShowMainForm(false);
    application.Run();
    return 0;
}
