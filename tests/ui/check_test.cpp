// The update check against a loopback server: what it writes into the form, what it asks of the
// application, what it sends, and the failures it raises.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/failure.h"
#include "failure_of.h"
#include "loopback_server.h"
#include "temp_folder.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "ui/qt/own_assets.h"
#include "ui/qt/qt_picture.h"
#include "ui/qt/qt_toolkit.h"
#include "update_files.h"

namespace velmora {
namespace {

// A toolkit source that fails as the program's does when its module can't be loaded.
std::unique_ptr<TToolkit> NoToolkit() {
    throw TFailure("Unable to load the window toolkit: no module here");
}

// What a whole run writes on standard error: the form's creation, then the message loop.
std::string StandardErrorOfRun(TApplication& application, TMainForm& form) {
    testing::internal::CaptureStderr();
    application.CreateForm(form);
    application.Run();
    return testing::internal::GetCapturedStderr();
}

// No display and no platform named while it lives; the test's platform comes back after.
class TNoDisplay {
public:
    TNoDisplay() {
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("DISPLAY");
    }
    ~TNoDisplay() { setenv("QT_QPA_PLATFORM", platform_.c_str(), 1); }
    TNoDisplay(const TNoDisplay&) = delete;
    TNoDisplay& operator=(const TNoDisplay&) = delete;

private:
    const std::string platform_ = std::getenv("QT_QPA_PLATFORM") != nullptr ? std::getenv("QT_QPA_PLATFORM") : "";
};

class UpdateCheck : public testing::Test {
protected:
    UpdateCheck() { application.SetTitle("Velmora"); }

    std::string Config(const std::string& localVersion, const std::string& icon = "") const {
        return test::QuadernoConfig(localVersion, server.Url("/quaderno/version.xml?os=linux"), icon);
    }

    void WriteConfig(const std::string& localVersion, const std::string& icon = "") const {
        folder.Write("VelmoraConfig.xml", Config(localVersion, icon));
    }

    std::string FailureOfCheck() {
        return test::FailureOf([this] { form.FormCreate(); });
    }

    test::TTempFolder folder;
    test::TLoopbackServer server;
    // The toolkit the program would load from its module, counted as it is made.
    int toolkitsMade = 0;
    TApplication application{[this] {
        ++toolkitsMade;
        return std::make_unique<TQtToolkit>();
    }};
    TMainForm form{application, folder.Folder()};
};

TEST_F(UpdateCheck, NewerVersionFillsTheFieldsAndShowsTheForm) {
    const std::string descriptor = test::QuadernoDescriptor("1.2.0.0");
    server.AnswerAll(test::Answer200(descriptor, "application/xml"));
    WriteConfig("1.1.0.3");

    application.CreateForm(form);

    EXPECT_EQ(form.Caption, "Quaderno - Velmora");
    EXPECT_EQ(form.Lappname, "Quaderno");
    EXPECT_EQ(form.Lappdesc, "Keeps your notes in order");
    EXPECT_EQ(form.Lappvers, "Versione in uso: 1.1.0.3");
    EXPECT_EQ(form.Label7, "Example Software");
    EXPECT_EQ(form.Label8, "www.example.com");
    EXPECT_EQ(form.Lappversavail, "Nuova versione: 1.2.0.0");
    EXPECT_EQ(form.Lappwebpage, "Visita https://www.example.com/quaderno/download");
    EXPECT_EQ(form.lvelmora, "Velmora (" VELMORA_PROJECT_VERSION ")");
    EXPECT_EQ(form.ClientHeight, 299);
    EXPECT_EQ(form.MemoHTML, descriptor);
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(application.Terminated());

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "HEAD /quaderno/version.xml?os=linux HTTP/1.1");
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET /quaderno/version.xml?os=linux HTTP/1.1");
}

TEST_F(UpdateCheck, DescriptorIsKeptByteForByte) {
    const std::string descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>\r\n\r\n<AppWebPage> a\rb </AppWebPage>";
    server.AnswerAll(test::Answer200(descriptor, "application/xml"));
    WriteConfig("1.1.0.3");

    form.FormCreate();

    EXPECT_EQ(form.MemoHTML, descriptor);
    EXPECT_EQ(form.Lappwebpage, "Visita  a\rb ");
}

// Nothing newer: the program ends without the toolkit ever being started, after both requests.
TEST_F(UpdateCheck, NothingNewerEndsSilentlyWithoutTheToolkit) {
    struct TCase {
        const char* local;
        const char* offered;
    };
    const TCase cases[] = {
        {"1.2.0.0", "1.2.0.0"},   // equal
        {"1.2.0.1", "1.2.0.0"},   // offered is older
        {"1.1.0.3", ""},          // descriptor without a version
        {"", "1.2.0.0"},          // no local version
        {"1.1.0", "1.2.0.0"},     // local version not valid
        {"1.1.0.3", "1.2.0.0 "},  // trailing blank inside the tags
        {"1.1.0.3", "1.2.0.0\n"}, // line break inside the tags
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " vs " + c.offered);
        test::TTempFolder caseFolder;
        test::TLoopbackServer caseServer;
        caseServer.AnswerAll(
            test::Answer200(std::string("<AppVersAvailable>") + c.offered + "</AppVersAvailable>", "application/xml"));
        caseFolder.Write("VelmoraConfig.xml", std::string("<AppVersLocal>") + c.local + "</AppVersLocal><AppUrlChk>" +
                                                  caseServer.Url("/v") + "</AppUrlChk>");
        bool toolkitSought = false;
        TApplication caseApplication{[&] {
            toolkitSought = true;
            return std::make_unique<TQtToolkit>();
        }};
        TMainForm caseForm(caseApplication, caseFolder.Folder());

        caseApplication.CreateForm(caseForm);
        caseApplication.SetShowMainForm(false);
        caseApplication.Run();

        EXPECT_TRUE(caseApplication.Terminated());
        EXPECT_FALSE(caseForm.Visible());
        EXPECT_EQ(caseForm.lvelmora, "Velmora (" VELMORA_PROJECT_VERSION ")");  // the footer is set after the terminate request too
        EXPECT_EQ(caseServer.Requests().size(), 2U);
        EXPECT_FALSE(toolkitSought);
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
    }
}

TEST_F(UpdateCheck, MissingConfigurationFailsNamingTheFileBeforeAnyRequest) {
    EXPECT_EQ(FailureOfCheck(), "Unable to open file \"" + folder.Folder() + "VelmoraConfig.xml\"");
    EXPECT_EQ(server.Connections(), 0U);
    EXPECT_FALSE(form.Visible());
}

TEST_F(UpdateCheck, FailedHeadSendsNoGetAndLeavesTheRestUndone) {
    server.AnswerAll("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    WriteConfig("1.1.0.3");

    EXPECT_EQ(FailureOfCheck(), "HTTP/1.1 404 Not Found");

    ASSERT_EQ(server.Requests().size(), 1U);
    EXPECT_EQ(server.Requests()[0].substr(0, 5), "HEAD ");
    EXPECT_EQ(form.Caption, "Quaderno - Velmora");  // steps before the request were done
    EXPECT_EQ(form.Lappversavail, "Verifica in corso...");
    EXPECT_TRUE(form.MemoHTML.empty());
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(application.Terminated());
}

TEST_F(UpdateCheck, FailedGetLeavesTheWindowHidden) {
    server.OnConnection(test::TConnectionScript()
                            .Answer(test::Answer200("", "application/xml"))
                            .Answer("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1/\r\nContent-Length: 0\r\n\r\n"));
    WriteConfig("1.1.0.3");

    EXPECT_EQ(FailureOfCheck(), "HTTP/1.1 302 Found");
    EXPECT_EQ(server.Requests().size(), 2U);
    EXPECT_FALSE(form.Visible());
}

TEST_F(UpdateCheck, IconIsLoadedFromTheFolderWhenTheFileExists) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.Folder() + "app.PNG"), "png"));
    WriteConfig("1.1.0.3", "app.PNG");

    form.FormCreate();

    EXPECT_EQ(ImageOf(form.Image1).size(), QSize(20, 10));
    EXPECT_EQ(ImageOf(form.Image1).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(toolkitsMade, 0);  // a PNG picture needs no toolkit
}

TEST_F(UpdateCheck, IconThatIsNoFileKeepsTheBuiltInPicture) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    std::filesystem::create_directory(folder.Folder() + "icons");
    for (const char* icon : {"", "absent.png", "icons"}) {
        SCOPED_TRACE(icon);
        TMainForm iconForm(application, folder.Folder());
        folder.Write("VelmoraConfig.xml", Config("1.1.0.3", icon));

        iconForm.FormCreate();

        EXPECT_TRUE(iconForm.Image1.Empty());
        EXPECT_EQ(ImageOf(iconForm.Image1), BuiltInPicture());
        EXPECT_TRUE(iconForm.Visible());
    }
}

TEST_F(UpdateCheck, UnreadableIconFailsBeforeAnyRequest) {
    const std::string icon = folder.Write("app.png", "not a picture");
    WriteConfig("1.1.0.3", "app.png");

    const std::string message = FailureOfCheck();

    EXPECT_EQ(message.rfind("Unable to read picture file \"" + icon + "\": ", 0), 0U) << message;
    EXPECT_EQ(server.Connections(), 0U);
    EXPECT_EQ(form.Lappname, "Velmora");
}

// Without its toolkit the program can't read a picture of the rare formats: the picture step fails
// with the loader's reason, before any request, and the failure goes to standard error once.
TEST_F(UpdateCheck, ToolkitThatCantBeHadFailsThePictureStepBeforeAnyRequest) {
    folder.Write("app.bmp", "not read");
    WriteConfig("1.1.0.3", "app.bmp");
    TApplication failingApplication{NoToolkit};
    failingApplication.SetTitle("Velmora");
    TMainForm failingForm(failingApplication, folder.Folder());

    const std::string written = StandardErrorOfRun(failingApplication, failingForm);

    EXPECT_EQ(written, "Velmora: Unable to load the window toolkit: no module here.\n");
    EXPECT_EQ(server.Connections(), 0U);
    EXPECT_TRUE(failingApplication.Terminated());
    EXPECT_FALSE(failingForm.Visible());
}

// A newer version with no toolkit: the window's texts go to standard error with the reason.
TEST_F(UpdateCheck, NewerVersionWithoutToolkitIsWrittenToStandardErrorWithTheReason) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    WriteConfig("1.1.0.3");
    TApplication failingApplication{NoToolkit};
    failingApplication.SetTitle("Velmora");
    TMainForm failingForm(failingApplication, folder.Folder());

    const std::string written = StandardErrorOfRun(failingApplication, failingForm);

    EXPECT_EQ(written.substr(0, written.find('\n') + 1),
              "Velmora: Unable to load the window toolkit: no module here. It reads:\n");
    EXPECT_NE(written.find("\nNuova versione: 1.2.0.0\n"), std::string::npos) << written;
}

// A failure with no display to show the report on goes to standard error; the program then ends.
TEST_F(UpdateCheck, FailureWithoutDisplayIsWrittenToStandardError) {
    const TNoDisplay noDisplay;

    const std::string written = StandardErrorOfRun(application, form);

    EXPECT_EQ(written, "Velmora: Unable to open file \"" + folder.Folder() + "VelmoraConfig.xml\".\n");
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(UpdateCheck, NewerVersionWithoutDisplayIsWrittenToStandardError) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    WriteConfig("1.1.0.3");
    const TNoDisplay noDisplay;

    const std::string written = StandardErrorOfRun(application, form);

    EXPECT_EQ(written,
              "Velmora: no display to show the window on. It reads:\n"
              "Quaderno - Velmora\nQuaderno\nKeeps your notes in order\nVersione in uso: 1.1.0.3\n"
              "Example Software\nwww.example.com\nNuova versione: 1.2.0.0\n"
              "Visita https://www.example.com/quaderno/download\n");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
}  // namespace velmora
