#include "toolkit/qt/qt_toolkit.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "toolkit/qt/accessible_factory.h"
#include "toolkit/qt/display_probe.h"
#include "toolkit/qt/error_report_box.h"
#include "toolkit/qt/open_in_browser.h"
#include "toolkit/qt/own_assets.h"
#include "toolkit/qt/qt_picture_file.h"

namespace velmora {

namespace {

// Qt's notes on the runtime folder it picks for itself (none set, or one open to others) are
// chatter: it falls back on its own and the run works, so a working run prints nothing. All else
// it says is kept. Qt ends the process when it cannot open its display, even one that answered the
// probe a moment before; the program must still end with 0, saying why.
void FilterToolkitMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))) return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) std::_Exit(0);
}

// Sets name to value while it lives, then puts back what was there: Qt reads these settings as
// the application is made, and the programs the window starts (the browser) must not inherit them.
class TEnvironmentWhile {
public:
    TEnvironmentWhile(const char* name, const char* value) : name_(name) {
        if (const char* previous = std::getenv(name)) previous_ = previous;
        setenv(name, value, 1);
    }
    ~TEnvironmentWhile() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    TEnvironmentWhile(const TEnvironmentWhile&) = delete;
    TEnvironmentWhile& operator=(const TEnvironmentWhile&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

}  // namespace

TQtToolkit::TQtToolkit() = default;

TQtToolkit::~TQtToolkit() {
    window_.reset();
    // Qt's Wayland platform can hang taking its connection down (its event thread waits for a
    // read that never comes). The toolkit goes only as the program ends, which closes the
    // connection anyway.
    if (application_ && QGuiApplication::platformName() == "wayland") (void)application_.release();
}

std::string TQtToolkit::PictureFailure(const TPicture& picture) {
    QString reason;
    if (!ReadPicture(picture, &reason).isNull()) return {};
    return reason.toStdString();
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
    qInstallMessageHandler(FilterToolkitMessage);
    {
        // Neither changes what the window shows: it serves its events without GLib's loop, and
        // having no text field it needs no input method.
        const TEnvironmentWhile noGlib("QT_NO_GLIB", "1");
        const TEnvironmentWhile noInputMethod("QT_IM_MODULE", "none");
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    InstallAccessibleFactory();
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

TQtMainWindow& TQtToolkit::Window(TFormView& form) {
    if (!window_) window_ = std::make_unique<TQtMainWindow>(form);
    return *window_;
}

}  // namespace velmora
