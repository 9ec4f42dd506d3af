// The window toolkit in plain Win32: the window, the error report and the browser through the
// system, pictures through the Windows Imaging Component. Linked into the Windows program.
#pragma once

#include <memory>

#include "toolkit/toolkit.h"

namespace velmora {

class TWin32MainWindow;

class TWin32Toolkit final : public TToolkit {
public:
    TWin32Toolkit();
    ~TWin32Toolkit() override;

    std::string PictureFailure(const TPicture& picture) override;
    bool Start() override;
    void ShowMainForm(TFormView& form) override;
    void ShowErrorReport(const std::string& title, const std::string& text) override;
    void OpenUrl(const std::string& address) override;
    void Quit() override;

private:
    bool started_ = false;
    bool running_ = false;
    std::unique_ptr<TWin32MainWindow> window_;
};

}  // namespace velmora
