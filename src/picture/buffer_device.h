// Bytes read as the Linux window's reader reads them from memory: a position that reads move on,
// reads cut short at the end, and a seek beyond the end refused with the position kept. Readers
// that follow that reader's steps answer as it does for damaged files too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velmora {

class TBufferDevice {
public:
    explicit TBufferDevice(std::string_view bytes) : bytes_(bytes) {}

    std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Pos() const { return pos_; }
    bool AtEnd() const { return pos_ >= Size(); }

    bool Seek(std::int64_t pos) {
        if (pos < 0 || pos > Size()) return false;
        pos_ = pos;
        return true;
    }

    // Copies up to count bytes to into; answers how many there were.
    std::int64_t Read(void* into, std::int64_t count) {
        const std::int64_t got = std::max<std::int64_t>(0, std::min(count, Size() - pos_));
        if (got > 0) std::memcpy(into, bytes_.data() + pos_, static_cast<std::size_t>(got));
        pos_ += got;
        return got;
    }

    // Whether all count bytes were there (those that were are read either way).
    bool ReadAll(void* into, std::int64_t count) { return Read(into, count) == count; }

    bool GetChar(std::uint8_t& into) { return Read(&into, 1) == 1; }

private:
    std::string_view bytes_;
    std::int64_t pos_ = 0;
};

// Little-endian fields.
inline std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
inline std::uint16_t LittleEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace velmora
