/*
 * Parses the block tree of a version resource. TResourceReader.Block decodes one block and checks
 * it against the end of its parent; Children applies it to each block in turn, so bounds narrow
 * from the whole input down to single entries. ParseVersionResource walks the root, takes the
 * fixed versions from its value, then collects string tables and translations, passing over blocks
 * with other keys. Blocks hold views and offsets into the caller's bytes, which must outlive them;
 * the result holds copies.
 */
#include "platform/version_resource.h"

#include "core/failure.h"
#include "platform/wide_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmora {

namespace {

constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
// VS_FIXEDFILEINFO: thirteen 32-bit fields, the signature first.
constexpr std::size_t FixedInfoSize = 13 * 4;
constexpr std::uint16_t TypeText = 1;

// value is a view into the resource, while childrenBegin and end are offsets from the start of the
// whole resource, not of the block.
struct TBlock {
    std::wstring key;
    std::uint16_t type = 0;
    std::string_view value;
    std::size_t childrenBegin = 0;
    std::size_t end = 0;
};

// Little endian, as every part of the resource.
std::uint16_t WordAt(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays.
std::size_t Aligned(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

class TResourceReader {
public:
    TResourceReader(std::string_view bytes, const std::string& origin) : bytes_(bytes), origin_(origin) {}

    [[noreturn]] void Fail(const std::string& reason) const {
        throw TFailure("\"" + origin_ + "\" has damaged version information: " + reason);
    }

    std::uint16_t Word(std::size_t offset) const { return WordAt(bytes_, offset); }

    std::uint32_t Dword(std::string_view value, std::size_t index) const {
        std::uint32_t result = 0;
        // Goes from the highest byte down, so the bytes E4 04 00 00 give 0x000004E4.
        for (std::size_t i = 4; i-- > 0;) result = result << 8 | static_cast<unsigned char>(value[index * 4 + i]);
        return result;
    }

    // The block at offset, which must lie whole before limit (its parent's end).
    TBlock Block(std::size_t offset, std::size_t limit) const {
        // The subtraction can't wrap, because callers pass an offset no greater than limit. Six
        // bytes are the three words of the header.
        if (limit - offset < 6) Fail("a block is cut short");
        std::size_t length = Word(offset);
        // The lower bound also keeps Children moving: a length of 0 would give it the same
        // position for ever.
        if (length < 6 || length > limit - offset) Fail("a block runs past the end of the one holding it");
        TBlock block;
        block.end = offset + length;
        std::uint16_t valueLength = Word(offset + 2);
        block.type = Word(offset + 4);

        std::size_t position = offset + 6;
        for (;;) {
            // Checked before each unit, so a name without its NUL can't be read on into the next
            // block.
            if (block.end - position < 2) Fail("a block's name is not ended");
            std::uint16_t unit = Word(position);
            position += 2;
            if (unit == 0) break;
            block.key += static_cast<wchar_t>(unit);
        }
        // The last block may end without padding, and rounding up could then pass its end. For the
        // root, 6 header bytes and 16 units of name end at 38, so its value starts at 40.
        position = std::min(Aligned(position), block.end);
        // A text value's length counts UTF-16 units, though some tools count bytes: the block's
        // end bounds it either way.
        std::size_t valueSize = block.type == TypeText ? std::size_t{valueLength} * 2 : valueLength;
        if (valueSize > block.end - position) {
            if (block.type != TypeText) Fail("the value of \"" + Utf8FromWide(block.key) + "\" is cut short");
            valueSize = block.end - position;
        }
        block.value = bytes_.substr(position, valueSize);
        block.childrenBegin = std::min(Aligned(position + valueSize), block.end);
        return block;
    }

    std::vector<TBlock> Children(const TBlock& parent) const {
        std::vector<TBlock> children;
        for (std::size_t position = parent.childrenBegin; position < parent.end;) {
            children.push_back(Block(position, parent.end));
            // The next block starts on a 4-byte boundary; rounding past the parent's end just ends
            // the loop.
            position = Aligned(children.back().end);
        }
        return children;
    }

    // A text value up to its first NUL.
    std::string Text(const TBlock& block) const {
        std::wstring text;
        // Stops at the end of the value too, so a missing NUL is accepted and an odd last byte is
        // left out.
        for (std::size_t i = 0; i + 1 < block.value.size() && WordAt(block.value, i) != 0; i += 2)
            text += static_cast<wchar_t>(WordAt(block.value, i));
        return Utf8FromWide(text);
    }

    // Each 32-bit field packs two numbers, the higher one first: 0x00010000 and 0x0000000A give
    // 1.0.0.10.
    TVersionQuad Quad(std::string_view fixedInfo, std::size_t mostIndex) const {
        std::uint32_t most = Dword(fixedInfo, mostIndex);
        std::uint32_t least = Dword(fixedInfo, mostIndex + 1);
        return {static_cast<std::uint16_t>(most >> 16), static_cast<std::uint16_t>(most),
                static_cast<std::uint16_t>(least >> 16), static_cast<std::uint16_t>(least)};
    }

private:
    std::string_view bytes_;
    const std::string& origin_;
};

}  // namespace

TVersionInfo ParseVersionResource(std::string_view bytes, const std::string& origin) {
    TResourceReader reader(bytes, origin);
    TBlock root = reader.Block(0, bytes.size());
    if (root.key != L"VS_VERSION_INFO") reader.Fail("it does not begin with \"VS_VERSION_INFO\"");

    TVersionInfo info;
    // Without a value both fixed versions keep their initial state.
    if (!root.value.empty()) {
        // The size is tested first, since Dword does no bounds check of its own.
        if (root.value.size() != FixedInfoSize || reader.Dword(root.value, 0) != FixedInfoSignature)
            reader.Fail("its fixed file information is not a VS_FIXEDFILEINFO");
        info.fileVersion = reader.Quad(root.value, 2);
        info.productVersion = reader.Quad(root.value, 4);
    }

    for (const TBlock& part : reader.Children(root)) {
        if (part.key == L"StringFileInfo") {
            for (const TBlock& table : reader.Children(part)) {
                // The reference holds while the entries are added, as tables grows only in the
                // next round.
                TStringTable& stored = info.tables.emplace_back(TStringTable{Utf8FromWide(table.key), {}});
                for (const TBlock& entry : reader.Children(table))
                    stored.entries.push_back(Utf8FromWide(entry.key) + "=" + reader.Text(entry));
            }
        } else if (part.key == L"VarFileInfo") {
            for (const TBlock& var : reader.Children(part)) {
                if (var.key != L"Translation") continue;
                // Pairs of 16-bit numbers: the language, then the code page.
                for (std::size_t i = 0; i + 4 <= var.value.size(); i += 4) {
                    // The bytes 10 04 E4 04 read as 0x04E40410: the low half is language 0x0410,
                    // the high half code page 0x04E4.
                    std::uint32_t pair = reader.Dword(var.value.substr(i, 4), 0);
                    info.translations.push_back(
                        {static_cast<std::uint16_t>(pair), static_cast<std::uint16_t>(pair >> 16)});
                }
            }
        }
    }
    return info;
}

}  // namespace velmora
