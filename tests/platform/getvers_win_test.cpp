// The lookup's failures on files Windows reads no version resource from.
#include "platform/getvers.h"

#include "failure_of.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::TTempFolder;

// Takes the path by value because GetVersion needs a string it may change; the caller's copy stays
// as it was for the expected message.
std::string GetVersionFailureOf(std::string path) {
    return test::FailureOf([&] { GetVersion(path); });
}

// The file exists and can be read, so the answer is about its contents and not about opening it.
TEST(GetVersionWindowsFailures, FileThatIsNoExecutable) {
    TTempFolder folder;
    std::string path = folder.Write("notes.txt", "plain text\r\n");
    EXPECT_EQ(GetVersionFailureOf(path), "\"" + path + "\" has no version information");
}

TEST(GetVersionWindowsFailures, Folder) {
    TTempFolder folder;
    std::string path = Utf8Path(folder.Path());
    EXPECT_EQ(GetVersionFailureOf(path), "\"" + path + "\" is not a regular file");
}

TEST(GetVersionWindowsFailures, MissingFolder) {
    TTempFolder folder;
    // Windows has a separate error code for a missing parent folder; the message must read the
    // same as for a missing file.
    std::string path = folder.Folder() + "missing/app.exe";
    EXPECT_EQ(GetVersionFailureOf(path), "Cannot open \"" + path + "\": No such file or directory");
}

}  // namespace
}  // namespace velmora
