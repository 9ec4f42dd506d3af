// The real executable as a screen reader finds it: on a desktop whose assistive technologies are
// on (a private accessibility bus), under a window manager, read and worked through AT-SPI alone,
// never by keyboard or mouse. One bus, display and window manager serve the suite.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "accessibility_bus.h"
#include "openbox.h"
#include "program_run.h"
#include "screen_reader.h"
#include "toolkit/maker.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::ExitTimeout;
using test::TAccessibleObject;
using test::WindowTimeout;

class ScreenReader : public test::ProgramRun {
protected:
    static void SetUpTestSuite() {
        bus = std::make_unique<test::TAccessibilityBus>();
        screen = std::make_unique<test::TXvfb>();
        openbox = std::make_unique<test::TOpenbox>(*screen);
        // This process reads the tree as a screen reader does; it must not find a desktop's own.
        for (const auto& [name, value] : bus->Environment()) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        unsetenv("DISPLAY");
        test::StartScreenReader();
    }
    static void TearDownTestSuite() {
        openbox.reset();
        screen.reset();
        bus.reset();
    }

    const test::TXvfb& Screen() const override { return *screen; }

    // On the display and the accessibility bus, with a browser that notes each address it is given.
    test::TEnvironment OnAccessibleDesktop() {
        const std::string browser = work.Write("browser", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Opened() + "'\n");
        std::filesystem::permissions(browser, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
        test::TEnvironment environment = OnDisplay();
        environment.merge(bus->Environment());
        environment["DEFAULT_BROWSER"] = browser;  // what Qt starts when no xdg-open is installed
        environment["BROWSER"] = browser;          // what xdg-open starts on a desktop it doesn't know
        return environment;
    }

    // Shows the window as a check that finds a newer version does, and returns it as the
    // accessibility bus has it; empty, with a failure noted, when it is not there.
    std::optional<TAccessibleObject> ShowTheWindow() {
        std::string window;
        velmora = StartShowingTheWindow(OnAccessibleDesktop(), window);
        if (window.empty()) return std::nullopt;
        auto dialog = test::TopLevelOf(velmora->Pid(), "dialog", WindowTimeout);
        if (!dialog) ADD_FAILURE() << "the program's window is not on the accessibility bus";
        return dialog;
    }

    std::string Opened() const { return work.Folder() + "opened"; }
    std::vector<std::string> OpenedSoFar() const { return test::Lines(test::ReadWholeFile(Opened())); }

    // The tree of top once condition holds of it, or as it is when WindowTimeout has passed.
    static std::string TreeOnce(const TAccessibleObject& top,
                                const std::function<bool(const std::string&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
        std::string tree = top.Tree();
        while (!condition(tree) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            tree = top.Tree();
        }
        return tree;
    }

    std::unique_ptr<test::TChildProcess> velmora;

    inline static std::unique_ptr<test::TAccessibilityBus> bus;
    inline static std::unique_ptr<test::TXvfb> screen;
    inline static std::unique_ptr<test::TOpenbox> openbox;
};

// The window is a dialog named by its title; the first focus, Panel1, says the title too; the
// picture is named by the application; the four links are links named by their text, each with
// a press; the labels read top to bottom.
TEST_F(ScreenReader, ReadsTheWindowAsADialogWithItsLinksAndFirstFocusNamed) {
    const auto dialog = ShowTheWindow();
    ASSERT_TRUE(dialog.has_value());

    const std::string tree = TreeOnce(*dialog, [](const std::string& text) {
        return text.find("\"Quaderno - Velmora\" [focused]") != std::string::npos;
    });
    EXPECT_EQ(tree,
              "dialog \"Quaderno - Velmora\"\n"
              "  frame \"Quaderno - Velmora\" [focused] (SetFocus)\n"
              "    image \"Quaderno\"\n"
              "    label \"Quaderno\"\n"
              "    label \"Keeps your notes in order\"\n"
              "    label \"Versione in uso: 1.1.0.3\"\n"
              "    label \"Produttore:\"\n"
              "    label \"Example Software\"\n"
              "    label \"Sito web:\"\n"
              "    link \"https://www.example.com\" (Press, SetFocus)\n"
              "    panel \"Disponibile una nuova versione\"\n"
              "      filler \"Disponibile una nuova versione\"\n"
              "        label \"Nuova versione: 1.2.0.0\"\n"
              "        link \"Visita https://www.example.com/dl\" (Press, SetFocus)\n"
              "    push button \"Chiudi\" (Press, SetFocus)\n"
              "  frame \"\"\n"
              "    link \"Velmora (" VELMORA_PROJECT_VERSION
              ")\" (Press, SetFocus)\n"
              "    label \"" +
                  std::string(MakerName) +
                  "\"\n"
                  "    link \"" +
                  std::string(MakerHost) + "\" (Press, SetFocus)\n");
}

// The real program with its toolkit module in three languages: the captions a screen reader reads,
// and where they stand: the design's places in Italian, the captions column right-aligned in
// German, mirrored in Arabic.
TEST_F(ScreenReader, ReadsEachLanguagesCaptionsWhereItsLayoutPutsThem) {
    struct TCase {
        const char* appLanguage;
        const char* publisher;
        const char* webSite;
        const char* close;
    };
    const TCase cases[] = {
        {"", "Produttore:", "Sito web:", "Chiudi"},
        {"de", "Herausgeber:", "Website:", "Schließen"},
        {"ar", "الناشر:", "موقع الويب:", "إغلاق"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.close);
        configExtra = std::string("<AppLanguage>") + c.appLanguage + "</AppLanguage>\r\n";
        std::filesystem::remove(app.Folder() + "velmora");
        const auto dialog = ShowTheWindow();
        ASSERT_TRUE(dialog.has_value());
        TreeOnce(*dialog, [&](const std::string& tree) { return tree.find(c.close) != std::string::npos; });
        const auto publisher = dialog->Find("label", c.publisher);
        const auto webSite = dialog->Find("label", c.webSite);
        const auto close = dialog->Find("push button", c.close);
        ASSERT_TRUE(publisher && webSite && close) << dialog->Tree();
        const auto [left1, top1, width1, height1] = publisher->Extents();
        const auto [left2, top2, width2, height2] = webSite->Extents();
        EXPECT_EQ(top2 - top1, 16);
        if (*c.appLanguage == '\0') {
            EXPECT_EQ(left2 - left1, 27 - 11) << "the design's places";
        } else if (std::string(c.appLanguage) == "de") {
            EXPECT_EQ(left1 + width1, left2 + width2) << "right-aligned";
        } else {
            EXPECT_EQ(left1, left2) << "mirrored: aligned at the left";
        }
        EXPECT_TRUE(close->Do("Press"));
        EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    }
}

// Each link's press opens exactly what its click opens; Chiudi's ends the program with 0.
TEST_F(ScreenReader, PressOnEachLinkOpensItsAddressAndOnChiudiEnds) {
    const auto dialog = ShowTheWindow();
    ASSERT_TRUE(dialog.has_value());
    const std::string maker = std::string("http://") + MakerHost;
    const struct {
        std::string link;
        std::string opens;
    } cases[] = {
        {"https://www.example.com", "https://www.example.com"},
        {"Visita https://www.example.com/dl", "https://www.example.com/dl"},
        {"Velmora (" VELMORA_PROJECT_VERSION ")", maker + "/velmora"},
        {MakerHost, maker},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto link = dialog->Find("link", c.link);
        ASSERT_TRUE(link.has_value());
        EXPECT_TRUE(link->Do("Press"));
        expected.push_back(c.opens);
        EXPECT_TRUE(test::Eventually([&] { return OpenedSoFar().size() == expected.size(); }, 5s));
    }
    EXPECT_EQ(OpenedSoFar(), expected);
    EXPECT_FALSE(velmora->Wait(100ms).has_value()) << "a link must leave the window open";

    const auto chiudi = dialog->Find("push button", "Chiudi");
    ASSERT_TRUE(chiudi.has_value());
    chiudi->Do("Press");
    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "");
}

// The report is an alert named by its title with its text, OK focused and default; either
// button's press ends the program with 0.
TEST_F(ScreenReader, ReadsTheErrorReportAndEachButtonEndsTheProgram) {
    Install("");
    for (const char* button : {"OK", "Cancel"}) {
        SCOPED_TRACE(button);
        velmora = StartVelmora(OnAccessibleDesktop());
        const auto alert = test::TopLevelOf(velmora->Pid(), "alert", WindowTimeout);
        ASSERT_TRUE(alert.has_value()) << "the report is not on the accessibility bus: " << ProgramErrors();

        const std::string tree = TreeOnce(
            *alert, [](const std::string& text) { return text.find("\"OK\" [focused]") != std::string::npos; });
        EXPECT_EQ(tree,
                  "alert \"Velmora\"\n"
                  "  image \"\"\n"
                  "  label \"Unable to open file \"" +
                      app.Folder() +
                      "VelmoraConfig.xml\".\\n\\n"
                      "Press OK to ignore and risk data corruption.\\nPress Cancel to kill the program.\" (SetFocus)\n"
                      // Qt marks the button row focused as well as OK.
                      "  panel \"\" [focused]\n"
                      "    push button \"OK\" [focused] [default] (Press, SetFocus)\n"
                      "    push button \"Cancel\" (Press, SetFocus)\n");

        const auto pressed = alert->Find("push button", button);
        ASSERT_TRUE(pressed.has_value());
        pressed->Do("Press");
        EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    }
}

}  // namespace
}  // namespace velmora
