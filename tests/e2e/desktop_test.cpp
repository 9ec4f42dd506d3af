// The real executable under a real window manager (Openbox in Xvfb): what the window manager is
// told about the window and the report, and what it does with them. One Openbox serves the suite.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "openbox.h"
#include "program_run.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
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
        const std::string line = test::RunForOutput({"xprop", "-id", window, "-notype", name},
                                                    {{"DISPLAY", screen->Display()}}, 10s)
                                     .value_or("");
        const std::size_t equals = line.find(" = ");
        if (equals == std::string::npos) return {};
        return line.substr(equals + 3, line.find_last_not_of('\n') - equals - 2);
    }

    // True once condition holds, asked every 20 ms for at most timeout.
    static bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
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

    EXPECT_TRUE(Eventually([&] { return Property(box, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos; },
                           2s))
        << Property(box, "_NET_WM_STATE");

    Xdotool({"windowfocus", "--sync", box, "key", "Escape"});
    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
}

}  // namespace
}  // namespace velmora
