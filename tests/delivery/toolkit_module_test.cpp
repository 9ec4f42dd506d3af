// The real program with the toolkit module file beside it, missing, from another build, or needing
// a newer C or C++ library than the system's. No display: the window's failure and text go to
// standard error.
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
    // Runs the program with no display; returns what it wrote to standard error.
    std::string RunWithoutDisplay() {
        test::TChildProcess velmora(
            {app.Folder() + "velmora"},
            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}},
            work.Folder() + "out", work.Folder() + "err");
        EXPECT_EQ(velmora.Wait(20s), 0);
        EXPECT_EQ(test::ReadWholeFile(work.Folder() + "out"), "");
        return test::ReadWholeFile(work.Folder() + "err");
    }

    // What the program writes when the window can't be had for reason.
    std::string NotShown(const std::string& reason) const {
        return "Velmora: Unable to load the window toolkit: " + reason + ". It reads:\nQuaderno - Velmora\n";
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
    EXPECT_TRUE(
        err.starts_with(NotShown(app.Folder() + "velmora_toolkit.so is from another build of Velmora "
                                                "(0.9.0.0-0ther0ld) than the program (" VELMORA_PROGRAM_BUILD ")")))
        << err;
}

// This build's module loads; only the missing display keeps the window from showing.
TEST_F(ToolkitModule, ModuleOfThisBuildLoads) {
    std::filesystem::copy_file(VELMORA_TOOLKIT_MODULE, app.Path() / "velmora_toolkit.so");
    const std::string err = RunWithoutDisplay();
    EXPECT_TRUE(err.starts_with("Velmora: no display to show the window on. It reads:\nQuaderno - Velmora\n")) << err;
}

// The dynamic loader refuses a module needing a symbol version the system's library lacks; the
// failure names the library and the version needed: the folder's floor when it states a newer one.
TEST_F(ToolkitModule, ModuleNeedingANewerSystemLibraryNamesTheVersionNeeded) {
    struct TCase {
        const char* label;
        const char* module;
        const char* floor;  // velmora-runtime/floor.txt, none when null
        const char* reason;
    };
    const TCase cases[] = {
        {"no floor: the version the loader missed", VELMORA_NEWER_LIBC_MODULE, nullptr,
         "this system's C library is older than Velmora's window toolkit needs (GLIBC_2.99)"},
        {"a floor below it: still the version missed", VELMORA_NEWER_LIBC_MODULE, "GLIBC_2.35\nGLIBCXX_3.4.30\n",
         "this system's C library is older than Velmora's window toolkit needs (GLIBC_2.99)"},
        {"a floor above it, compared by number", VELMORA_NEWER_LIBSTDCXX_MODULE, "GLIBC_2.35\nGLIBCXX_3.4.100\n",
         "this system's C++ library is older than Velmora's window toolkit needs (GLIBCXX_3.4.100)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::copy_file(c.module, app.Path() / "velmora_toolkit.so",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove_all(app.Path() / "velmora-runtime");
        if (c.floor != nullptr) {
            std::filesystem::create_directory(app.Path() / "velmora-runtime");
            app.Write("velmora-runtime/floor.txt", c.floor);
        }
        const std::string err = RunWithoutDisplay();
        EXPECT_TRUE(err.starts_with(NotShown(c.reason))) << err;
    }
}

}  // namespace
}  // namespace velmora
