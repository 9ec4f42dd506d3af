// The most bytes of a body the client takes: a descriptor is a few hundred bytes, and a hostile
// server must not exhaust memory.
#pragma once

#include <cstddef>

namespace velmora {

inline constexpr std::size_t BodyLimit = 1048576;

}  // namespace velmora
