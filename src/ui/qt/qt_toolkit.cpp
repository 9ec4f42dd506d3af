#include "ui/qt/qt_toolkit.h"

#include <cstdio>
#include <cstdlib>

#include "core/failure.h"
#include "ui/qt/display_probe.h"
#include "ui/qt/error_report_box.h"
#include "ui/qt/open_in_browser.h"
#include "ui/qt/own_assets.h"
#include "ui/qt/picture_file.h"
#include "ui/qt/qt_picture.h"

namespace velmora {

namespace {

// Qt ends the process when it cannot open its display, even one that answered the probe a moment
// before; the program must still end with 0, saying why.
void EndQuietlyOnFatal(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) std::_Exit(0);
}

}  // namespace

TQtToolkit::TQtToolkit() = default;

TQtToolkit::~TQtToolkit() {
    window_.reset();
    // Qt's Wayland platform can hang taking its connection down (its event thread waits for a
    // read that never comes). The toolkit goes only as the program ends, which closes the
    // connection anyway.
    if (application_ && QGuiApplication::platformName() == "wayland") (void)application_.release();
}

TPicture TQtToolkit::LoadPictureFile(const std::string& path, std::string& failure) {
    try {
        return PictureOf(velmora::LoadPictureFile(path));
    } catch (const TFailure& loaderFailure) {
        failure = loaderFailure.what();
        return {};
    }
}

bool TQtToolkit::Start() {
    if (application_) return true;
    const std::unique_ptr<TDisplayHold> display = HoldDisplay();
    if (!display) return false;
    if (const char* platform = display->Platform()) {
        std::snprintf(platform_, sizeof platform_, "%s", platform);
        argv_[argc_++] = platformOption_;
        argv_[argc_++] = platform_;
    }
    const QtMessageHandler previousHandler = qInstallMessageHandler(EndQuietlyOnFatal);
    application_ = std::make_unique<QApplication>(argc_, argv_);
    qInstallMessageHandler(previousHandler);
    QApplication::setWindowIcon(ProgramIcon());
    return true;
}

void TQtToolkit::ShowMainForm(TFormView& form) {
    Window(form).ShowOnDesktop();
    QApplication::exec();
}

void TQtToolkit::ShowErrorReport(const std::string& title, const std::string& text) {
    ShowErrorReportBox(title, text);
}

void TQtToolkit::OpenUrl(const std::string& address) {
    OpenInBrowser(address);
}

void TQtToolkit::Quit() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::exit(0);
}

TMainWindow& TQtToolkit::Window(TFormView& form) {
    if (!window_) window_ = std::make_unique<TMainWindow>(form);
    return *window_;
}

}  // namespace velmora
