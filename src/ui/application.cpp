/*
 * Carries the form from creation to the end of the program and turns failures into a report. The
 * toolkit is had in two steps, first the object, then its connection to a display; each step is
 * tried once and its outcome remembered. CreateForm has to come before Run, and a failure reported
 * on the way sets the terminate flag that makes Run return at once.
 */
#include "ui/application.h"

#include <exception>
#include <iostream>

#include "ui/error_report.h"
#include "ui/main_form.h"

namespace velmora {

TApplication::TApplication(TToolkitSource toolkitSource) : toolkitSource_(std::move(toolkitSource)) {}

TApplication::~TApplication() = default;

void TApplication::CreateForm(TMainForm& form) {
    mainForm_ = &form;
    try {
        form.FormCreate();
    } catch (const std::exception& failure) {
        ShowException(failure.what());
    }
}

void TApplication::Run() {
    if (terminated_ || mainForm_ == nullptr) return;
    if (showMainForm_) mainForm_->Show();
    if (!mainForm_->Visible()) return;
    TToolkit* toolkit = StartedToolkit();
    if (toolkit == nullptr) {
        std::cerr << title_ << ": " << NothingShownReason() << ". It reads:\n" << mainForm_->ContentText();
        return;
    }
    toolkit->ShowMainForm(*mainForm_);
}

void TApplication::Terminate() {
    terminated_ = true;
    // Before a toolkit is connected no message loop can be running, so the flag alone is enough.
    if (toolkitStarted_) toolkit_->Quit();
}

void TApplication::ShowException(const std::string& message) {
    if (terminated_) return;
    if (TToolkit* toolkit = StartedToolkit()) {
        toolkit->ShowErrorReport(title_, ErrorReportText(message));
    } else {
        std::cerr << title_ << ": " << ReportMessage(message) << '\n';
        // A toolkit that failed to load is worth knowing about, unless it was the failure itself.
        if (!toolkitFailure_.empty() && toolkitFailure_ != message) {
            // LoadPicture throws the toolkit's failure text unchanged, so without the comparison
            // the same line would be printed twice.
            std::cerr << title_ << ": " << ReportMessage(toolkitFailure_) << '\n';
        }
    }
    Terminate();
}

TToolkit* TApplication::Toolkit() {
    if (!toolkitSought_) {
        // Set before the source is called, so one that throws isn't called again and later callers
        // get nullptr.
        toolkitSought_ = true;
        try {
            toolkit_ = toolkitSource_();
        } catch (const std::exception& failure) {
            toolkitFailure_ = failure.what();
        }
    }
    return toolkit_.get();
}

TToolkit* TApplication::StartedToolkit() {
    TToolkit* toolkit = Toolkit();
    if (toolkit == nullptr) return nullptr;
    if (!startTried_) {
        startTried_ = true;
        toolkitStarted_ = toolkit->Start();
    }
    return toolkitStarted_ ? toolkit : nullptr;
}

std::string TApplication::NothingShownReason() const {
    return toolkitFailure_.empty() ? "no display to show the window on" : toolkitFailure_;
}

}  // namespace velmora
