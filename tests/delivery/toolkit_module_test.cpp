// The real program with the toolkit module file beside it, missing, or from another build. No
// display: the window's failure and text go to standard error.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "check_setup.h"
#include "child_process.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// The program alone, offered a newer version: it needs the window.
class ToolkitModule : public testing::Test {
protected:
    // Runs the program with no display; answers what it wrote to standard error.
    std::string RunWithoutDisplay() {
        test::TChildProcess velmora({app.Folder() + "velmora"},
                                    {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                                     {"QT_QPA_PLATFORM", std::nullopt}},
                                    work.Folder() + "out", work.Folder() + "err");
        EXPECT_EQ(velmora.Wait(20s), 0);
        EXPECT_EQ(test::ReadWholeFile(work.Folder() + "out"), "");
        return test::ReadWholeFile(work.Folder() + "err");
    }

    // What the program writes when the window can't be had for reason.
    std::string NotShown(const std::string& reason) const {
        return "Velmora: Unable to load the window toolkit: " + reason +
               ". It reads:\nQuaderno - Velmora\n";
    }

    test::TNewerVersionApp newer{VELMORA_EXECUTABLE};
    const test::TTempFolder& app = newer.app;
    test::TTempFolder work;
};

TEST_F(ToolkitModule, MissingModuleNamesItsPath) {
    const std::string err = RunWithoutDisplay();
    EXPECT_TRUE(err.starts_with(NotShown(app.Folder() + "velmora_toolkit.so is missing"))) << err;
}

TEST_F(ToolkitModule, ModuleOfAnotherBuildIsRefusedSayingWhichBuilds) {
    std::filesystem::copy_file(VELMORA_OTHER_BUILD_MODULE, app.Path() / "velmora_toolkit.so");
    const std::string err = RunWithoutDisplay();
    EXPECT_TRUE(err.starts_with(NotShown(app.Folder() + "velmora_toolkit.so is from another build of Velmora "
                                                        "(0.9.0.0-0ther0ld) than the program (" VELMORA_PROGRAM_BUILD ")")))
        << err;
}

// This build's module loads; only the missing display keeps the window from showing.
TEST_F(ToolkitModule, ModuleOfThisBuildLoads) {
    std::filesystem::copy_file(VELMORA_TOOLKIT_MODULE, app.Path() / "velmora_toolkit.so");
    const std::string err = RunWithoutDisplay();
    EXPECT_TRUE(err.starts_with("Velmora: no display to show the window on. It reads:\nQuaderno - Velmora\n")) << err;
}

}  // namespace
}  // namespace velmora
