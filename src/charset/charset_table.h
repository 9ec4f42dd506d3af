// Our own table of character set names (the IANA registry's names and aliases), on both builds:
// what each set is and, for the legacy ones, its Windows code page.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class TCharsetKind {
    ckUtf8,
    ckUtf16,  // byte-order mark read and dropped; big endian without one
    ckUtf16Be,
    ckUtf16Le,
    ckUtf32,  // as ckUtf16
    ckUtf32Be,
    ckUtf32Le,
    ckUsAscii,
    ckLatin1,
    ckCodePage,
};

struct TCharsetEntry {
    TCharsetKind kind;
    unsigned codePage = 0;  // for ckCodePage
};

// Case and everything but letters and digits are ignored, as ICU compares names: "utf8",
// "UTF_8" and "utf-8" are all UTF-8; as in ICU, a name ends at a comma (ICU's options follow).
// Empty for a name the table doesn't hold, and for one with a NUL byte, which names no set.
std::optional<TCharsetEntry> FindCharset(std::string_view name);

}  // namespace velmora
