// The "FileVersion" text of an executable's version information.
#pragma once

#include <string>

namespace velmora {

// An empty getFile is first set to the running executable's path. Scans every entry of the
// version information; an entry whose first 11 characters are "fileversion" (case ignored)
// gives its text after the 12th character, and the last such entry wins. Empty when none does.
// Throws TFailure when the file can't be read or carries no version information.
std::string GetVersionSimpleWin(std::string& getFile);

}  // namespace velmora
