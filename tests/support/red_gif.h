// A 1 x 1 red GIF, for tests that need a picture file: Qt reads GIF but doesn't write it.
#pragma once

#include <string>

namespace velmora::test {

inline const std::string RedGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00"
    "\x01\x00\x00\x02\x02\x44\x01\x00;",
    35);

}  // namespace velmora::test
