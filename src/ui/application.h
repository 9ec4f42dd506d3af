// The application object: its title, the terminate request, the error report and the message
// loop. The window toolkit is had only once a picture, a window or the report needs it, and
// connected to a display only for a window or the report: a run that has nothing to show never
// loads it.
#pragma once

#include <memory>
#include <string>

#include "toolkit/toolkit.h"

namespace velmora {

class TMainForm;

class TApplication {
public:
    explicit TApplication(TToolkitSource toolkitSource);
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

    // The window toolkit, had on first use; nullptr when it can't be had (ToolkitFailure says why).
    TToolkit* Toolkit();
    const std::string& ToolkitFailure() const { return toolkitFailure_; }

    // The toolkit connected to a display, on first use; nullptr when it can't be had or no
    // display can be reached.
    TToolkit* StartedToolkit();

private:
    // Why nothing can be shown, for standard error: the toolkit's failure or the missing display.
    std::string NothingShownReason() const;

    TToolkitSource toolkitSource_;
    std::unique_ptr<TToolkit> toolkit_;
    std::string toolkitFailure_;
    bool toolkitSought_ = false;
    bool startTried_ = false;
    bool toolkitStarted_ = false;
    std::string title_;
    bool showMainForm_ = true;
    bool terminated_ = false;
    TMainForm* mainForm_ = nullptr;
};

}  // namespace velmora
