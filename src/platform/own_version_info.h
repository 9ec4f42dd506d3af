// This build's own version information, held in a named section of the executable.
#pragma once

#include <string_view>

namespace velmora {

// Name of the ELF section that holds version information (".velmora_version").
std::string_view VersionInfoSectionName();

// The running program's version information as stored, in the layout of version_info_format.h.
std::string_view OwnVersionInfoBytes();

}  // namespace velmora
