// PNG files made byte by byte, for tests that need one without a PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_fields.h"

namespace velmora::test {

// A PNG chunk's check value (CRC-32 of its type and data).
inline std::uint32_t PngChunkCheck(const std::string& typeAndData) {
    std::uint32_t crc = 0xffffffffU;
    for (const unsigned char byte : typeAndData) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    std::string chunk(4, '\0');
    PutBigEndian(chunk, 0, static_cast<std::uint32_t>(data.size()), 4);
    chunk += type + data + std::string(4, '\0');
    PutBigEndian(chunk, chunk.size() - 4, PngChunkCheck(type + data), 4);
    return chunk;
}

// An 8-bit RGB PNG picture of width x height pixels given as 0xRRGGBB, rows from the top, its
// image data in one stored (uncompressed) deflate block.
inline std::string StoredRgbPng(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels) {
    std::string rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows += '\0';  // no filter
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t rgb = pixels[y * width + x];
            rows += {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
        }
    }
    // zlib: its header, one final stored block (length, its complement), the data, Adler-32.
    std::string deflated("\x78\x01\x01\0\0\0\0", 7);
    PutLittleEndian(deflated, 3, static_cast<std::uint32_t>(rows.size()), 2);
    PutLittleEndian(deflated, 5, static_cast<std::uint32_t>(~rows.size()) & 0xffff, 2);
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const unsigned char byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    deflated += rows + std::string(4, '\0');
    PutBigEndian(deflated, deflated.size() - 4, b << 16 | a, 4);

    std::string header(13, '\0');
    PutBigEndian(header, 0, width, 4);
    PutBigEndian(header, 4, height, 4);
    header[8] = 8;  // bits a channel
    header[9] = 2;  // RGB
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", deflated) +
           PngChunk("IEND", "");
}

}  // namespace velmora::test
