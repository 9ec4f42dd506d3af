/*
 * Relabels a cursor file's bytes as an icon's by changing one byte.
 */
#include "picture/cursor_as_icon.h"

namespace velmora {

std::string IconOfCursor(std::string_view bytes) {
    std::string icon(bytes);
    if (icon.size() >= 4 && icon[2] == 2 && icon[3] == 0) icon[2] = 1;
    return icon;
}

}  // namespace velmora
