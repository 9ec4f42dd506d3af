// The real program with the toolkit module file beside it, missing, or from another build. No
// display: the window's failure and text go to standard error.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "child_process.h"
#include "loopback_server.h"
#include "temp_folder.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

class ToolkitModule : public testing::Test {
protected:
    // The program in the application folder, with a configuration whose check finds a newer version.
    ToolkitModule() {
        const std::string body = "<AppVersAvailable>1.2.0.0</AppVersAvailable><AppWebPage>http://x/</AppWebPage>";
        server.AnswerAll("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        std::filesystem::copy_file(VELMORA_EXECUTABLE, app.Path() / "velmora");
        app.Write("VelmoraConfig.xml", "<AppVersLocal>1.1.0.3</AppVersLocal><AppName>Quaderno</AppName><AppUrlChk>" +
                                           server.Url("/v.xml") + "</AppUrlChk>");
    }

    // Runs the program with no display; answers what it wrote to standard error.
    std::string RunWithoutDisplay() {
        test::TChildProcess velmora({app.Folder() + "velmora"},
                                    {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                                     {"QT_QPA_PLATFORM", std::nullopt}},
                                    work.Folder() + "out", work.Folder() + "err");
        EXPECT_EQ(velmora.Wait(20s), 0);
        EXPECT_EQ(test::FileText(work.Folder() + "out"), "");
        return test::FileText(work.Folder() + "err");
    }

    // What the program writes when the window can't be had for reason.
    std::string NotShown(const std::string& reason) const {
        return "Velmora: Unable to load the window toolkit: " + reason +
               ". It reads:\nQuaderno - Velmora\n";
    }

    test::TLoopbackServer server;
    test::TTempFolder app;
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
