// The program's entry: the application and its main form, then the message loop.
#include <csignal>

#include "app/toolkit_loader.h"
#ifndef _WIN32
#include "app/signature_loader.h"
#include "app/tls_loader.h"
#include "net/signature_library.h"
#include "net/tls_stream.h"
#endif
#include "platform/executable_path.h"
#include "ui/application.h"
#include "ui/main_form.h"

int main() {
#ifndef _WIN32
    // A terminal or pipe that went away must not end the program: a write to it just fails.
    std::signal(SIGPIPE, SIG_IGN);
    // TLS comes from the module beside the program, loaded on the first https address.
    velmora::SetTlsLoader(velmora::LoadProgramTls);
    // Signature checks come from the module beside the program, loaded when a key is configured.
    velmora::SetSignatureLoader(velmora::LoadProgramSignature);
#endif
    velmora::TApplication application(velmora::LoadProgramToolkit);
    application.SetTitle("Velmora");
    velmora::TMainForm mainForm(application, velmora::ExecutableFolder());
    application.CreateForm(mainForm);
    // The form is created hidden: only the check's show puts it on screen.
    application.SetShowMainForm(false);
    application.Run();
    return 0;
}
