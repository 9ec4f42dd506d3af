// The application object: its title, the terminate request, the error report and the message
// loop. The window toolkit is started only once a window or the report must be shown, so a run
// that has nothing to show never connects to a display.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace velmora {

class TMainForm;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Title() const { return title_; }

    // Makes form the main form and runs its creation handler; a failure in it goes to the
    // error report and leaves no window to show.
    void CreateForm(TMainForm& form);

    // Whether the message loop shows the main form when it starts.
    void SetShowMainForm(bool show) { showMainForm_ = show; }

    // Serves the main form while it is visible. Returns at once when termination was asked for
    // or no window is visible: a loop with nothing on screen would never end.
    void Run();

    void Terminate();
    bool Terminated() const { return terminated_; }

    // Reports a failure in the error report, or on standard error when no display can be
    // reached, then asks the program to end. Nothing is reported once it is ending.
    void ShowException(const std::string& message);

    // The window toolkit, started on first use; nullptr when no display can be reached.
    QApplication* Toolkit();

private:
    // The toolkit is given the program's name only: the program reads no argument.
    int argc_ = 1;
    char name_[8] = "velmora";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> toolkit_;
    std::string title_;
    bool showMainForm_ = true;
    bool terminated_ = false;
    TMainForm* mainForm_ = nullptr;
};

}  // namespace velmora
