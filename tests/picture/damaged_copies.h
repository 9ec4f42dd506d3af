// Damaged copies of a small file, for tests that hold two readers to the same answer on each.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora::test {

// The values the byte at a position is changed to, given its own.
using TByteValues = std::function<std::vector<int>(std::size_t, unsigned char)>;

inline std::vector<int> EveryByteValue(std::size_t /*at*/, unsigned char /*original*/) {
    std::vector<int> values(256);
    for (int value = 0; value < 256; ++value) values[value] = value;
    return values;
}

// Calls visit with every truncation of bytes, and every change of one byte to each of the values
// given for its own, each with a line that names the change.
inline void ForEachDamagedCopy(const std::string& bytes, const TByteValues& values,
                               const std::function<void(const std::string&, const std::string&)>& visit) {
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        visit(bytes.substr(0, length), "cut to " + std::to_string(length) + " bytes");
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        for (const int value : values(at, static_cast<unsigned char>(bytes[at]))) {
            if (value == static_cast<unsigned char>(bytes[at])) continue;
            damaged[at] = static_cast<char>(value);
            visit(damaged, "byte " + std::to_string(at) + " set to " + std::to_string(value));
        }
    }
}

}  // namespace velmora::test
