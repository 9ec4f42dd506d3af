// The program's own version as the footer shows it: the "FileVersion" of an executable.
#pragma once

#include <string>

namespace velmora {

// The answer of GetVersionSimpleWin for the same variable; an empty filePath becomes the
// running executable's path. The footer reads "Velmora (" + GetVersion(path) + ")".
std::string GetVersion(std::string& filePath);

}  // namespace velmora
