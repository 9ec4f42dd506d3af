// Reading an executable's version information: from memory for the running program, else from the file.
#pragma once

#include "platform/version_info.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

// Entries are cut to this many bytes, as the lookup has always read them.
inline constexpr std::size_t MaxVersionEntrySize = 255;

// The version information of the executable at path; the running program's own is taken from
// memory. Throws TFailure when the file can't be read, is damaged, or carries no version
// information ("\"<path>\" has no version information").
TVersionInfo ReadVersionInfo(const std::string& path);

// The entries of the table the first translation names (eight hex digits, case ignored), else of
// the first table; each cut to MaxVersionEntrySize. Empty when there is no table.
std::vector<std::string> VersionEntries(const TVersionInfo& info);

}  // namespace velmora
