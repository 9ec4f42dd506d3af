// Where the running program's executable lies: the folder it reads its configuration from.
#pragma once

#include <string>

namespace velmora {

// Full path of the running executable, symbolic links resolved.
std::string ExecutablePath();

// Folder of the running executable, ending in a path separator.
std::string ExecutableFolder();

}  // namespace velmora
