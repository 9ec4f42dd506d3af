// The real executable under a real window manager (Openbox in Xvfb): what the window manager is
// told about the window and the report, and what it does with them. One Openbox serves the suite.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "openbox.h"
#include "program_run.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::Eventually;
using test::ExitTimeout;

class OnDesktop : public test::ProgramRun {
protected:
    static void SetUpTestSuite() {
        screen = std::make_unique<test::TXvfb>();
        openbox = std::make_unique<test::TOpenbox>(*screen);
    }
    static void TearDownTestSuite() {
        openbox.reset();
        screen.reset();
    }

    const test::TXvfb& Screen() const override { return *screen; }

    // The value of the window's property name as xprop prints it, after " = "; empty when unset.
    std::string Property(const std::string& window, const std::string& name) const {
        const std::string line =
            test::RunForOutput({"xprop", "-id", window, "-notype", name}, {{"DISPLAY", screen->Display()}}, 10s)
                .value_or("");
        const std::size_t equals = line.find(" = ");
        if (equals == std::string::npos) return {};
        return line.substr(equals + 3, line.find_last_not_of('\n') - equals - 2);
    }

    // Where a window's client area is on the screen and whether it is mapped, as xwininfo says.
    struct TClientArea {
        int x = 0, y = 0, width = 0, height = 0;
        bool viewable = false;
    };
    TClientArea ClientArea(const std::string& window) const {
        TClientArea area;
        const std::string info =
            test::RunForOutput({"xwininfo", "-id", window}, {{"DISPLAY", screen->Display()}}, 10s).value_or("");
        for (const std::string& line : test::Lines(info)) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
            const std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
            if (name == "Absolute upper-left X") area.x = std::stoi(value);
            if (name == "Absolute upper-left Y") area.y = std::stoi(value);
            if (name == "Width") area.width = std::stoi(value);
            if (name == "Height") area.height = std::stoi(value);
            if (name == "Map State") area.viewable = value == "IsViewable";
        }
        return area;
    }

    bool HasState(const std::string& window, const std::string& state) const {
        return Property(window, "_NET_WM_STATE").find(state) != std::string::npos;
    }

    // Asks the window manager to change window's state as a pager or a key binding would: "add,fullscreen".
    void AskWindowManager(const std::string& window, const std::string& stateChange) const {
        EXPECT_TRUE(test::RunForOutput({"wmctrl", "-i", "-r", window, "-b", stateChange},
                                       {{"DISPLAY", screen->Display()}}, 10s))
            << "wmctrl " << stateChange;
    }

    inline static std::unique_ptr<test::TXvfb> screen;
    inline static std::unique_ptr<test::TOpenbox> openbox;
};

// Another application's window opened at the same moment must not bury the report.
TEST_F(OnDesktop, ReportStaysAboveOtherWindows) {
    Install("");
    auto velmora = StartVelmora(OnDisplay());
    const std::string box = WaitForWindow("^Velmora$");
    ASSERT_FALSE(box.empty());

    EXPECT_TRUE(
        Eventually([&] { return Property(box, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos; }, 2s))
        << Property(box, "_NET_WM_STATE");

    Xdotool({"windowfocus", "--sync", box, "key", "Escape"});
    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
}

// Once the window manager has framed it, the whole frame, title bar included, stands at the
// centre of the desktop (1024 x 768 here).
TEST_F(OnDesktop, FrameIsCentredOnTheDesktop) {
    std::string window;
    auto velmora = StartShowingTheWindow(OnDisplay(), window);
    ASSERT_FALSE(window.empty());

    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    int left = 0, right = 0, top = 0, bottom = 0;
    const auto frameCentred = [&] {
        if (std::sscanf(Property(window, "_NET_FRAME_EXTENTS").c_str(), "%d, %d, %d, %d", &left, &right, &top,
                        &bottom) != 4) {
            return false;
        }
        const TClientArea client = ClientArea(window);
        const int centreX2 = 2 * (client.x - left) + left + client.width + right;
        const int centreY2 = 2 * (client.y - top) + top + client.height + bottom;
        return std::abs(centreX2 - 1024) <= 4 && std::abs(centreY2 - 768) <= 4;
    };

    EXPECT_TRUE(Eventually(frameCentred, 3s))
        << "frame " << left << "," << right << "," << top << "," << bottom << " around the client at "
        << ClientArea(window).x << "," << ClientArea(window).y;
    EXPECT_GT(top, 0) << "Openbox gives the window a title bar";
}

// The window declares that it can only be closed: no minimise or maximise box, and a window
// manager that puts it in full screen, maximises or minimises it anyway gets it back as it was.
TEST_F(OnDesktop, WindowOffersOnlyCloseAndKeepsItsSizeAndPlace) {
    std::string window;
    auto velmora = StartShowingTheWindow(OnDisplay(), window);
    ASSERT_FALSE(window.empty());

    // Motif hints: functions move, resize (Qt always adds them) and close; decorations border,
    // resize handle, title and menu; never the minimise or maximise function or box.
    EXPECT_EQ(Property(window, "_MOTIF_WM_HINTS"), "0x3, 0x26, 0x1e, 0x0, 0x0");
    const std::string allowed = Property(window, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(allowed.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << allowed;
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << allowed;
    EXPECT_EQ(allowed.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << allowed;

    ASSERT_TRUE(Eventually([&] { return ClientArea(window).viewable; }, 2s));
    const TClientArea placed = ClientArea(window);
    const std::string extents = Property(window, "_NET_FRAME_EXTENTS");
    const auto asPlaced = [&] {
        const TClientArea now = ClientArea(window);
        const std::string state = Property(window, "_NET_WM_STATE");
        return now.viewable && now.x == placed.x && now.y == placed.y && now.width == 374 && now.height == 299 &&
               state.find("FULLSCREEN") == std::string::npos && state.find("MAXIMIZED") == std::string::npos &&
               state.find("HIDDEN") == std::string::npos && Property(window, "_NET_FRAME_EXTENTS") == extents;
    };
    struct TRequest {
        const char* what;
        std::function<void()> ask;
    };
    const TRequest requests[] = {
        {"full screen", [&] { AskWindowManager(window, "add,fullscreen"); }},
        {"maximise", [&] { AskWindowManager(window, "add,maximized_vert,maximized_horz"); }},
        {"minimise",
         [&] {
             Xdotool({"windowminimize", window});
         }},
    };
    for (const TRequest& request : requests) {
        SCOPED_TRACE(request.what);
        request.ask();
        // The window manager handles requests in order: once it has shaded and unshaded the
        // window, it has handled the request before. Shading is no state the window sees or changes
        // (and one a window left in full screen can't take).
        AskWindowManager(window, "add,shaded");
        if (Eventually([&] { return HasState(window, "_NET_WM_STATE_SHADED"); }, 2s)) {
            AskWindowManager(window, "remove,shaded");
            ASSERT_TRUE(Eventually([&] { return !HasState(window, "_NET_WM_STATE_SHADED"); }, 2s));
        }
        EXPECT_TRUE(Eventually(asPlaced, 3s))
            << "state " << Property(window, "_NET_WM_STATE") << ", frame " << Property(window, "_NET_FRAME_EXTENTS")
            << ", at " << ClientArea(window).x << "," << ClientArea(window).y << " size " << ClientArea(window).width
            << "x" << ClientArea(window).height;
    }

    Xdotool({"windowfocus", "--sync", window, "key", "Escape"});
    EXPECT_FALSE(velmora->Wait(100ms).has_value()) << "Escape must leave the window open";
}

// Without a mouse: Tab reaches the links, Return and Space open them in the browser, Space on
// Chiudi ends the program; Return and Escape on the window itself do nothing.
TEST_F(OnDesktop, KeyboardReachesAndOpensTheLinksAndChiudi) {
    // The browser the desktop would start: it notes each address it is given.
    const std::string opened = work.Folder() + "opened";
    const std::string browser = work.Write("browser", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    std::filesystem::permissions(browser, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    test::TEnvironment environment = OnDisplay();
    environment["DEFAULT_BROWSER"] = browser;  // what Qt starts when no xdg-open is installed
    environment["BROWSER"] = browser;          // what xdg-open starts on a desktop it doesn't know
    // A runtime folder others can read: the toolkit refuses it, and must keep quiet about that too.
    const test::TTempFolder runtime;
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms(0755));
    environment["XDG_RUNTIME_DIR"] = runtime.Folder();
    std::string window;
    auto velmora = StartShowingTheWindow(environment, window);
    ASSERT_FALSE(window.empty());
    const auto openedSoFar = [&] { return test::Lines(test::ReadWholeFile(opened)); };
    const auto press = [&](const std::string& keys) {
        Xdotool({"windowfocus", "--sync", window, "key", "--delay", "20", keys});
    };

    press("Return");
    press("Escape");
    EXPECT_FALSE(velmora->Wait(200ms).has_value()) << "Return and Escape must leave the window open";

    press("Tab");
    press("Return");
    EXPECT_TRUE(Eventually([&] { return openedSoFar().size() == 1; }, 5s));
    press("Tab");
    press("space");
    EXPECT_TRUE(Eventually([&] { return openedSoFar().size() == 2; }, 5s));
    EXPECT_EQ(openedSoFar(), (std::vector<std::string>{"https://www.example.com", "https://www.example.com/dl"}));

    press("Tab");
    press("space");
    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "");
}

}  // namespace
}  // namespace velmora
