#include "picture/picture_check.h"

namespace velmora {

// The Windows build reads every picture with the window's own reader, which needs no display.
TPictureVerdict JudgePicture(std::string_view /*bytes*/, std::string_view /*format*/) {
    return TPictureVerdict::pvForToolkit;
}

}  // namespace velmora
