#include "picture/icns_picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/icns_classic_entry.h"
#include "picture/picture_limits.h"

namespace velmora {
namespace {

constexpr std::size_t BlockHeaderSize = 8;
constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view PngHeader("\0\0\0\rIHDR", 8);
constexpr std::string_view Jpeg2000Signature("\0\0\0\x0cjP  \r\n\x87\n", 12);

struct TBlock {
    std::string_view type;
    std::string_view data;
};

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The blocks of the container, in the file's order, or nothing when it is damaged.
std::optional<std::vector<TBlock>> Blocks(std::string_view bytes) {
    // The container's own header: "icns" and the file's length, which the file must hold.
    if (bytes.size() < BlockHeaderSize || bytes.substr(0, 4) != "icns") return std::nullopt;
    const std::uint32_t fileLength = BigEndian32(bytes, 4);
    if (fileLength < BlockHeaderSize || fileLength > bytes.size()) return std::nullopt;
    const std::string_view file = bytes.substr(0, fileLength);

    // The blocks themselves are followed, which hold the data; a table of contents may disagree
    // with them, and is passed over with the other blocks that are no entry.
    std::vector<TBlock> blocks;
    for (std::size_t at = BlockHeaderSize; at < file.size();) {
        if (file.size() - at < BlockHeaderSize) return std::nullopt;
        const std::uint32_t length = BigEndian32(file, at + 4);
        if (BigEndian32(file, at) == 0 || length < BlockHeaderSize || length > file.size() - at) return std::nullopt;
        blocks.push_back({file.substr(at, 4), file.substr(at + BlockHeaderSize, length - BlockHeaderSize)});
        at += length;
    }
    // The window's reader reads block headers on past the length the file declares, to the end
    // of its bytes: a header cut short, of no type or no length refuses the file. It skips each
    // block's data by a signed 32-bit count; one below zero fails, which refuses the file unless
    // nothing follows. Ours takes no entry from there: the file has ended.
    for (std::size_t at = file.size(); at < bytes.size();) {
        if (bytes.size() - at < BlockHeaderSize) return std::nullopt;
        const std::uint32_t length = BigEndian32(bytes, at + 4);
        if (BigEndian32(bytes, at) == 0 || length == 0) return std::nullopt;
        at += BlockHeaderSize;
        const auto skip = static_cast<std::int32_t>(length - BlockHeaderSize);
        if (skip < 0 && at < bytes.size()) return std::nullopt;
        if (skip > 0) at += std::min<std::size_t>(static_cast<std::size_t>(skip), bytes.size() - at);
    }
    return blocks;
}

bool StartsWith(std::string_view data, std::string_view prefix) {
    return data.substr(0, prefix.size()) == prefix;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the window's reader takes a block's type for an entry's name: letters (or '|'), the
// letter of its size group, up to two digits of depth and up to two mask marks ('#', 'm', 'k').
// A PNG picture in a block of any other type fails its reading of the whole file.
bool NamesAnEntry(std::string_view type) {
    for (std::size_t maskLength = 0; maskLength <= 2; ++maskLength) {
        for (std::size_t depthLength = 0; depthLength <= 2; ++depthLength) {
            if (maskLength + depthLength + 1 > type.size()) continue;
            const std::size_t group = type.size() - maskLength - depthLength - 1;
            bool matches = IsLetter(type[group]);
            for (std::size_t i = 0; i < group; ++i) matches = matches && (IsLetter(type[i]) || type[i] == '|');
            for (std::size_t i = group + 1; i < group + 1 + depthLength; ++i)
                matches = matches && type[i] >= '0' && type[i] <= '9';
            for (std::size_t i = type.size() - maskLength; i < type.size(); ++i) {
                matches = matches && (type[i] == '#' || type[i] == 'm' || type[i] == 'k');
            }
            if (matches) return true;
        }
    }
    return false;
}

// A PNG entry's bytes, when its header is whole and its size within the bound.
std::optional<TIcnsEntry> PngEntry(std::string_view png) {
    if (png.size() < PngSignature.size() + PngHeader.size() + 8 || !StartsWith(png.substr(8), PngHeader)) {
        return std::nullopt;
    }
    if (!PictureFitsMemoryLimit(BigEndian32(png, 16), BigEndian32(png, 20), 32)) return std::nullopt;
    return TIcnsEntry{png, {}};
}

std::optional<TIcnsEntry> ClassicEntry(const TIcnsClassicKind& kind, std::string_view data,
                                       const std::vector<TBlock>& blocks) {
    // The first whole mask of the entry's size, wherever it is in the file.
    std::optional<std::string_view> mask;
    for (const TBlock& block : blocks) {
        if (!kind.maskType.empty() && block.type == kind.maskType && IsWholeIcnsMask(kind, block.data)) {
            mask = block.data;
            break;
        }
    }
    std::optional<TDecodedPicture> pixels = ReadIcnsClassicEntry(kind, data, mask);
    if (!pixels) return std::nullopt;
    return TIcnsEntry{{}, std::move(*pixels)};
}

}  // namespace

std::optional<TIcnsEntry> ReadIcnsEntry(std::string_view bytes) {
    const std::optional<std::vector<TBlock>> blocks = Blocks(bytes);
    if (!blocks) return std::nullopt;
    for (const TBlock& block : *blocks) {
        // An entry is known by its content where it is encoded, whatever its type says; by its
        // type and exact length where it is classic. Other blocks are passed over: the table of
        // contents, the version, 8-bit masks, the ARGB entries of the small sizes, the variants
        // for other icon states.
        // A PNG picture by its signature and the length of a header chunk, as the window's reader
        // knows one: the signature alone in a classic entry's data is read as its pixels.
        if (StartsWith(block.data, PngSignature) &&
            StartsWith(block.data.substr(PngSignature.size()), PngHeader.substr(0, 4))) {
            if (!NamesAnEntry(block.type)) return std::nullopt;
            return PngEntry(block.data);
        }
        // A JPEG 2000 picture the window can't show; in a block whose type names no entry, that
        // reader passes it over.
        if (StartsWith(block.data, Jpeg2000Signature)) {
            if (NamesAnEntry(block.type)) return std::nullopt;
            continue;
        }
        const TIcnsClassicKind* kind = IcnsClassicKind(block.type);
        if (kind != nullptr && IsWholeIcnsClassicEntry(*kind, block.data))
            return ClassicEntry(*kind, block.data, *blocks);
    }
    return std::nullopt;
}

}  // namespace velmora
