/*
 * Converts bytes in a named character set to UTF-8. The table entry found for the name decides the
 * route: the Unicode sets and Latin-1 go to their own decoders, the rest through a Windows code
 * page by way of UTF-16. An unknown name or a failed code page conversion gives an empty optional.
 */
#include "net/charset_decoder.h"

#include "net/charset_table.h"
#include "net/unicode_decoding.h"

#include <windows.h>

namespace velmora {

namespace {

// A leading byte-order mark chooses the byte order and is dropped; big endian without one.
std::string_view TakeMark(std::string_view bytes, std::string_view bigMark, std::string_view littleMark,
                          bool& bigEndian) {
    // Settled before the mark is cut off: FF FE 41 00 is little endian and leaves 41 00, while 00
    // 41 without a mark is big endian.
    bigEndian = !bytes.starts_with(littleMark);
    if (bytes.starts_with(bigMark)) return bytes.substr(bigMark.size());
    if (bytes.starts_with(littleMark)) return bytes.substr(littleMark.size());
    return bytes;
}

// The system's code page; empty when this Windows lacks it (Wine has no GB18030, for one).
std::optional<std::string> FromCodePage(unsigned codePage, std::string_view bytes) {
    if (!IsValidCodePage(codePage)) return std::nullopt;
    // MultiByteToWideChar reports failure for a length of zero, so empty text must be answered
    // before the call.
    if (bytes.empty()) return std::string();
    const int size = static_cast<int>(bytes.size());
    // The first call only measures, in UTF-16 units; with an explicit size no terminator is
    // counted. Flags of 0 let malformed bytes be replaced instead of failing the call.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // The cast relies on wchar_t being 16 bits wide on Windows.
    MultiByteToWideChar(codePage, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(units.data()), length);
    return Utf8FromUtf16(units);
}

}  // namespace

std::optional<std::string> DecodeCharset(std::string_view charsetName, std::string_view bytes) {
    const std::optional<TCharsetEntry> charset = FindCharset(charsetName);
    if (!charset) return std::nullopt;
    bool bigEndian = true;
    switch (charset->kind) {
    case TCharsetKind::ckUtf8:
        return Utf8FromUtf8(bytes);
    case TCharsetKind::ckUtf16:
        bytes = TakeMark(bytes, "\xFE\xFF", "\xFF\xFE", bigEndian);
        return Utf8FromUtf16Bytes(bytes, bigEndian);
    // The name itself fixes the byte order here, so no mark is consulted.
    case TCharsetKind::ckUtf16Be:
    case TCharsetKind::ckUtf16Le:
        return Utf8FromUtf16Bytes(bytes, charset->kind == TCharsetKind::ckUtf16Be);
    case TCharsetKind::ckUtf32:
        // The lengths are spelled out because the marks hold NUL bytes: as a plain literal the
        // first would be an empty view, which every text starts with.
        bytes = TakeMark(bytes, std::string_view("\0\0\xFE\xFF", 4), std::string_view("\xFF\xFE\0\0", 4), bigEndian);
        return Utf8FromUtf32Bytes(bytes, bigEndian);
    case TCharsetKind::ckUtf32Be:
    case TCharsetKind::ckUtf32Le:
        return Utf8FromUtf32Bytes(bytes, charset->kind == TCharsetKind::ckUtf32Be);
    case TCharsetKind::ckUsAscii:
        return std::string(bytes);
    case TCharsetKind::ckLatin1:
        return Utf8FromLatin1(bytes);
    case TCharsetKind::ckCodePage:
        return FromCodePage(charset->codePage, bytes);
    }
    return std::nullopt;
}

}  // namespace velmora
