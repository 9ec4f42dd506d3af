#include "ui/application.h"

#include <QApplication>
#include <exception>
#include <iostream>

#include "ui/display_probe.h"
#include "ui/error_report.h"
#include "ui/main_form.h"
#include "ui/main_window.h"
#include "ui/own_assets.h"

namespace velmora {

TApplication::TApplication() = default;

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
    QApplication* toolkit = Toolkit();
    if (toolkit == nullptr) {
        std::cerr << title_ << ": no display to show the window on. It reads:\n" << mainForm_->ContentText();
        return;
    }
    mainForm_->Window().ShowOnDesktop();
    toolkit->exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (QCoreApplication::instance() != nullptr) QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::string& message) {
    if (terminated_) return;
    if (Toolkit() != nullptr) {
        ShowErrorReport(title_, message);
    } else {
        std::cerr << title_ << ": " << ReportMessage(message) << '\n';
    }
    Terminate();
}

QApplication* TApplication::Toolkit() {
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return running;
    if (!DisplayReachable()) return nullptr;
    toolkit_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setWindowIcon(ProgramIcon());
    return toolkit_.get();
}

}  // namespace velmora
