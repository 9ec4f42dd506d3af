#include "picture/mac_palettes.h"

#include <array>

namespace velmora {

std::uint32_t MacPalette4Colour(unsigned index) {
    static constexpr std::array<std::uint32_t, 16> Colours = {
        0xFFFFFF, 0xFCF305, 0xFF6402, 0xDD0806, 0xF20884, 0x4600A5, 0x0000D4, 0x02ABEA,
        0x1FB714, 0x006411, 0x562C05, 0x90713A, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
    };
    return Colours[index & 15];
}

std::uint32_t MacPalette8Colour(unsigned index) {
    index &= 255;
    // First a 6 x 6 x 6 cube from white, each channel falling by 0x33, without its black...
    if (index < 215) {
        const std::uint32_t red = 0xFF - 0x33 * (index / 36);
        const std::uint32_t green = 0xFF - 0x33 * (index / 6 % 6);
        const std::uint32_t blue = 0xFF - 0x33 * (index % 6);
        return red << 16 | green << 8 | blue;
    }
    if (index == 255) return 0x000000;
    // ...then ramps of the levels the cube lacks, in red, green, blue and grey.
    static constexpr std::array<std::uint32_t, 10> Levels = {0xEE, 0xDD, 0xBB, 0xAA, 0x88,
                                                             0x77, 0x55, 0x44, 0x22, 0x11};
    const std::uint32_t level = Levels[(index - 215) % 10];
    switch ((index - 215) / 10) {
        case 0:
            return level << 16;
        case 1:
            return level << 8;
        case 2:
            return level;
        default:
            return level << 16 | level << 8 | level;
    }
}

}  // namespace velmora
