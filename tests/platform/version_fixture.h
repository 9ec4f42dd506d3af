// An executable of this system's kind written into a test folder, with version information built
// from records or with none.
#pragma once

#include "temp_folder.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// Records as the Linux build stores them after its header ("translation 0410 04E4",
// "string-table 041004E4", "entry FileVersion=1.0.0.10"), for file version 1.0.0.0 and product
// version 0.0.0.0; on Windows the same, as a version resource. Returns the file's path.
std::string WriteExecutableWithVersion(const TTempFolder& folder, const std::vector<std::string_view>& records);

// An executable without any version information; returns its path.
std::string WriteExecutableWithoutVersion(const TTempFolder& folder);

}  // namespace velmora::test
