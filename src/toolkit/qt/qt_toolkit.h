// The window toolkit on Qt Widgets: QApplication, the main window, the error report box, the
// reader of the rare picture formats and the desktop's URL handler behind the program's toolkit
// interface.
#pragma once

#include <QApplication>
#include <memory>

#include "toolkit/qt/main_window.h"
#include "toolkit/toolkit.h"

namespace velmora {

class TQtToolkit final : public TToolkit {
public:
    TQtToolkit();
    ~TQtToolkit() override;

    std::string PictureFailure(const TPicture& picture) override;
    bool Start() override;
    void ShowMainForm(TFormView& form) override;
    void ShowErrorReport(const std::string& title, const std::string& text) override;
    void OpenUrl(const std::string& address) override;
    void Quit() override;

    // The window of form, built from its fields on first use; one main form per toolkit. Needs
    // Start.
    TQtMainWindow& Window(TFormView& form);

private:
    // Qt is given the program's name, and the platform of the display found: the program reads
    // no argument.
    int argc_ = 1;
    char name_[8] = "velmora";
    char platformOption_[10] = "-platform";
    char platform_[16] = "";
    char* argv_[4] = {name_, nullptr, nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<TQtMainWindow> window_;  // declared after application_: it goes first
};

}  // namespace velmora
