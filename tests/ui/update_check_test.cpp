// The update check against a loopback server: what it writes into the form, what it asks of the
// application, what it sends, and the failures it throws. Both builds run these cases.
#include <gtest/gtest.h>

#include <string>

#include "update_check_fixture.h"

namespace velmora {
namespace {

using test::UpdateCheck;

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
    const std::string descriptor =
        "<AppVersAvailable>1.2.0.0</AppVersAvailable>\r\n\r\n<AppWebPage> a\rb </AppWebPage>";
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
        {"1.2.0.0", "1.2.0.0"},    // equal
        {"1.2.0.1", "1.2.0.0"},    // offered is older
        {"1.1.0.3", ""},           // descriptor without a version
        {"", "1.2.0.0"},           // no local version
        {"1.1.0", "1.2.0.0"},      // local version not valid
        {"1.1.0.3", "1.2.0.0 "},   // trailing blank inside the tags
        {"1.1.0.3", "1.2.0.0\n"},  // line break inside the tags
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
            return test::MakeToolkitUnderTest();
        }};
        TMainForm caseForm(caseApplication, caseFolder.Folder());

        caseApplication.CreateForm(caseForm);
        caseApplication.SetShowMainForm(false);
        caseApplication.Run();

        EXPECT_TRUE(caseApplication.Terminated());
        EXPECT_FALSE(caseForm.Visible());
        EXPECT_EQ(caseForm.lvelmora,
                  "Velmora (" VELMORA_PROJECT_VERSION ")");  // the footer is set after the terminate request too
        EXPECT_EQ(caseServer.Requests().size(), 2U);
        EXPECT_FALSE(toolkitSought);
        EXPECT_FALSE(test::WindowSystemReached());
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

TEST_F(UpdateCheck, UnreadableIconFailsBeforeAnyRequest) {
    folder.Write("app.png", "not a picture");
    WriteConfig("1.1.0.3", "app.png");

    const std::string message = FailureOfCheck();

    // Named as the program joins it: its folder, then the configured name.
    EXPECT_EQ(message.rfind("Unable to read picture file \"" + folder.Folder() + "app.png\": ", 0), 0U) << message;
    EXPECT_EQ(server.Connections(), 0U);
    EXPECT_EQ(form.Lappname, "Velmora");
}

// Without its toolkit the program can't read a picture named without an extension whose content
// it doesn't know: the picture step fails with the loader's reason, before any request, and the
// failure goes to standard error once.
TEST_F(UpdateCheck, ToolkitThatCantBeHadFailsThePictureStepBeforeAnyRequest) {
    folder.Write("appicon", "not read");
    WriteConfig("1.1.0.3", "appicon");
    TApplication failingApplication{test::NoToolkit};
    failingApplication.SetTitle("Velmora");
    TMainForm failingForm(failingApplication, folder.Folder());

    const std::string written = test::StandardErrorOfRun(failingApplication, failingForm);

    EXPECT_EQ(written, "Velmora: Unable to load the window toolkit: no module here.\n");
    EXPECT_EQ(server.Connections(), 0U);
    EXPECT_TRUE(failingApplication.Terminated());
    EXPECT_FALSE(failingForm.Visible());
}

// A newer version with no toolkit: the window's texts go to standard error with the reason.
TEST_F(UpdateCheck, NewerVersionWithoutToolkitIsWrittenToStandardErrorWithTheReason) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    WriteConfig("1.1.0.3");
    TApplication failingApplication{test::NoToolkit};
    failingApplication.SetTitle("Velmora");
    TMainForm failingForm(failingApplication, folder.Folder());

    const std::string written = test::StandardErrorOfRun(failingApplication, failingForm);

    EXPECT_EQ(written.substr(0, written.find('\n') + 1),
              "Velmora: Unable to load the window toolkit: no module here. It reads:\n");
    EXPECT_NE(written.find("\nNuova versione: 1.2.0.0\n"), std::string::npos) << written;
}

}  // namespace
}  // namespace velmora
