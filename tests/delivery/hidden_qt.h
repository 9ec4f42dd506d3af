// Runs a program inside a private mount namespace where the system's Qt 6 and the libraries that
// come only with it (ICU, xkbcommon, the xcb utility libraries, ...) are hidden, as on a desktop
// without Qt. Needs root (unshare).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

// The command that runs command in such a namespace; spare is an empty folder for the
// namespace's own mounts.
// Before it starts command it checks that probe, a program linking Qt, can't start there: when
// it can, the command ends with exit code 97 instead. alsoHidden names more of the system's
// libraries to hide, as file patterns ("libssl.so.*").
std::vector<std::string> WithoutSystemQt(const std::filesystem::path& spare, const std::string& probe,
                                         const std::vector<std::string>& command, const std::string& alsoHidden = "");

}  // namespace velmora::test
