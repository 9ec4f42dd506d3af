// Cursor files (.cur) read as icon files: the same container, whose entries hold a hot spot where
// an icon's hold planes and depth. The icon readers take each entry's own picture header, so the
// hot spot is never read.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The bytes with the header's type field (little endian, at offset 2) turned from 2 (cursor) to 1
// (icon); any other bytes, a cursor file's or not, unchanged.
std::string IconOfCursor(std::string_view bytes);

}  // namespace velmora
