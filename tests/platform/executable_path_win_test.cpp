// Where the running test program lies, as Windows names it.
#include "platform/executable_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velmora {
namespace {

TEST(ExecutablePathWindows, NamesTheRunningProgramAndItsFolder) {
    const std::string path = ExecutablePath();
    const std::string folder = ExecutableFolder();
    EXPECT_TRUE(path.ends_with("\\platform_tests.exe")) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_EQ(folder, path.substr(0, path.size() - std::string("platform_tests.exe").size()));
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}

}  // namespace
}  // namespace velmora
