// Writing numbers into the fields of hand-made file bytes, for tests that build pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::test {

inline void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

inline void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace velmora::test
