// Programs of the build machine (Linux) for the Windows build's tests, started from under Wine,
// which starts them by their path on drive Z: but gives no handle to wait on: each leaves a file
// to wait for instead.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace velmora::test {

// Starts /bin/sh with script (the build machine's path) and arguments, not waiting for it.
void StartBuildMachineScript(const std::wstring& script, const std::string& arguments);

// Waits (20 s at most) for the file path (a Windows path) to hold what done accepts and answers
// it; throws with the text of log (the script's own log) when it does not.
std::string AwaitFile(const std::filesystem::path& path, const std::filesystem::path& log,
                      const std::function<bool(const std::string&)>& done);

// The build machine's path of a Windows one, from Wine's own kernel32.
std::string UnixPath(const std::filesystem::path& path);

}  // namespace velmora::test
