// The real program on a headless Wayland compositor: with no X display the window goes to the
// compositor through Qt's Wayland platform, and ends with 0 when the compositor asks it to close.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "check_setup.h"
#include "child_process.h"
#include "weston.h"
#include "xvfb.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

class Wayland : public testing::Test {
protected:
    // The program with its module, offered a newer version.
    Wayland() { std::filesystem::copy_file(VELMORA_TOOLKIT_MODULE, app.Path() / "velmora_toolkit.so"); }

    test::TChildProcess Start(const std::string& waylandDisplay, const std::optional<std::string>& display) {
        return test::TChildProcess({app.Folder() + "velmora"},
                                   {{"XDG_RUNTIME_DIR", weston.RuntimeFolder()},
                                    {"WAYLAND_DISPLAY", waylandDisplay},
                                    {"DISPLAY", display},
                                    {"QT_QPA_PLATFORM", std::nullopt}},
                                   work.Folder() + "out", work.Folder() + "err");
    }

    // The id of the window shown on the compositor, once it is; empty after 20 s or when the
    // program ended first.
    std::optional<std::uint32_t> WaitUntilShown(test::TChildProcess& velmora) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto toplevel = test::ShownToplevel(weston.Log(), "Quaderno - Velmora")) return toplevel;
            if (velmora.Wait(50ms)) break;
        }
        ADD_FAILURE() << "the window was not shown; the program wrote: " << test::ReadWholeFile(work.Folder() + "err");
        return std::nullopt;
    }

    test::TNewerVersionApp newer{VELMORA_EXECUTABLE};
    const test::TTempFolder& app = newer.app;
    test::TTempFolder work;
    test::TWeston weston;
};

TEST_F(Wayland, WithoutXTheWindowIsShownOnTheCompositorAndItsCloseRequestEndsWithZero) {
    test::TWaylandPassThrough passThrough(weston.RuntimeFolder(), "velmora-client", test::TWeston::Socket);
    auto velmora = Start("velmora-client", std::nullopt);

    const auto toplevel = WaitUntilShown(velmora);
    ASSERT_TRUE(toplevel.has_value());
    EXPECT_FALSE(velmora.Wait(300ms).has_value()) << "the window must stay until it is closed";
    passThrough.Close(*toplevel);

    EXPECT_EQ(velmora.Wait(20s), 0);
}

// With an X display too, the window goes there (XWayland on a Wayland desktop) and the
// compositor never sees it.
TEST_F(Wayland, WithBothDisplaysTheWindowGoesToX) {
    test::TXvfb xvfb;
    auto velmora = Start(test::TWeston::Socket, xvfb.Display());

    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!xvfb.Connected(velmora.Pid()) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_FALSE(velmora.Wait(50ms).has_value()) << test::ReadWholeFile(work.Folder() + "err");
    }
    const auto found =
        test::RunForOutput({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quaderno - Velmora$"},
                           {{"DISPLAY", xvfb.Display()}}, 20s);
    ASSERT_TRUE(found.has_value() && !found->empty()) << test::ReadWholeFile(work.Folder() + "err");
    EXPECT_EQ(weston.Log().find("Quaderno - Velmora"), std::string::npos);
}

// A compositor named but not running is no display: the window's text goes to standard error.
TEST_F(Wayland, CompositorThatIsNotRunningIsNoDisplay) {
    auto velmora = Start("no-such-compositor", std::nullopt);

    EXPECT_EQ(velmora.Wait(20s), 0);
    EXPECT_TRUE(test::ReadWholeFile(work.Folder() + "err")
                    .starts_with("Velmora: no display to show the window on. It reads:\nQuaderno - Velmora\n"))
        << test::ReadWholeFile(work.Folder() + "err");
}

}  // namespace
}  // namespace velmora
