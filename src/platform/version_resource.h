// Reading a Windows version resource (VS_VERSIONINFO) from its bytes.
#pragma once

#include "platform/version_info.h"

#include <string>
#include <string_view>

namespace velmora {

// The resource is a tree of blocks, each: total length, value length, type (1 text, 0 binary),
// a NUL-ended UTF-16 key, the value and the children, every part on a 4-byte boundary. The root
// "VS_VERSION_INFO" holds VS_FIXEDFILEINFO; "StringFileInfo" holds the string tables and their
// entries, "VarFileInfo" the "Translation" list of language and code page pairs.
// Bytes after the root block are ignored: GetFileVersionInfoW appends its own working space.
// origin names where the bytes came from in the failure message; throws TFailure
// "\"<origin>\" has damaged version information: <reason>" on anything it can't read.
TVersionInfo ParseVersionResource(std::string_view bytes, const std::string& origin);

}  // namespace velmora
