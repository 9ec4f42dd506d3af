// The lookup's failures on files Windows reads no version resource from.
#include "platform/getvers.h"

#include "core/failure.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::TTempFolder;

std::string FailureOf(std::string path) {
    try {
        GetVersion(path);
    } catch (const TFailure& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST(GetVersionWindowsFailures, FileThatIsNoExecutable) {
    TTempFolder folder;
    std::string path = folder.Write("notes.txt", "plain text\r\n");
    EXPECT_EQ(FailureOf(path), "\"" + path + "\" has no version information");
}

TEST(GetVersionWindowsFailures, Folder) {
    TTempFolder folder;
    std::string path = folder.Path().string();
    EXPECT_EQ(FailureOf(path), "\"" + path + "\" is not a regular file");
}

TEST(GetVersionWindowsFailures, MissingFolder) {
    TTempFolder folder;
    std::string path = (folder.Path() / "missing" / "app.exe").string();
    EXPECT_EQ(FailureOf(path), "Cannot open \"" + path + "\": No such file or directory");
}

}  // namespace
}  // namespace velmora
