/*
 * Looks a set's name up in the program's table and picks the decoder by its kind. The Unicode sets
 * and Latin-1 go to conversion functions of their own, US-ASCII is copied as it is, and code-page
 * sets and names the table lacks go to DecodeLegacyCharset.
 */
#include "charset/charset_decoder.h"

#include "charset/charset_table.h"
#include "charset/legacy_charset.h"
#include "charset/unicode_decoding.h"

namespace velmora {

namespace {

// A leading byte-order mark chooses the byte order and is dropped; big endian without one.
std::string_view TakeMark(std::string_view bytes, std::string_view bigMark, std::string_view littleMark,
                          bool& bigEndian) {
    // With UTF-16 marks, FF FE 41 00 makes this false and leaves 41 00, the letter A.
    bigEndian = !bytes.starts_with(littleMark);
    if (bytes.starts_with(bigMark)) return bytes.substr(bigMark.size());
    if (bytes.starts_with(littleMark)) return bytes.substr(littleMark.size());
    return bytes;
}

}  // namespace

std::optional<std::string> DecodeCharset(std::string_view charsetName, std::string_view bytes) {
    const std::optional<TCharsetEntry> charset = FindCharset(charsetName);
    // No code page is known here, so the name alone has to identify the set.
    if (!charset) return DecodeLegacyCharset(charsetName, std::nullopt, bytes);
    bool bigEndian = true;
    switch (charset->kind) {
        case TCharsetKind::ckUtf8:
            return Utf8FromUtf8(bytes);
        case TCharsetKind::ckUtf16:
            bytes = TakeMark(bytes, "\xFE\xFF", "\xFF\xFE", bigEndian);
            return Utf8FromUtf16Bytes(bytes, bigEndian);
        case TCharsetKind::ckUtf16Be:
        case TCharsetKind::ckUtf16Le:
            // The name fixes the byte order, so a leading mark is not taken off here.
            return Utf8FromUtf16Bytes(bytes, charset->kind == TCharsetKind::ckUtf16Be);
        case TCharsetKind::ckUtf32:
            // The lengths are given because these marks hold NUL bytes, at which a plain literal
            // would end.
            bytes =
                TakeMark(bytes, std::string_view("\0\0\xFE\xFF", 4), std::string_view("\xFF\xFE\0\0", 4), bigEndian);
            return Utf8FromUtf32Bytes(bytes, bigEndian);
        case TCharsetKind::ckUtf32Be:
        case TCharsetKind::ckUtf32Le:
            return Utf8FromUtf32Bytes(bytes, charset->kind == TCharsetKind::ckUtf32Be);
        case TCharsetKind::ckUsAscii:
            return std::string(bytes);
        case TCharsetKind::ckLatin1:
            return Utf8FromLatin1(bytes);
        case TCharsetKind::ckCodePage:
            return DecodeLegacyCharset(charsetName, charset->codePage, bytes);
    }
    return std::nullopt;
}

}  // namespace velmora
