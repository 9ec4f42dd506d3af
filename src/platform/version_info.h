// The version information an executable carries: fixed versions, translations and string tables.
#pragma once

#include "core/version_quad.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// A language and code page pair, such as 0x0410 (Italian) and 0x04E4 (code page 1252).
struct TTranslation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;

    bool operator==(const TTranslation&) const = default;
};

// A named table of entries, each held as name "=" value, in the order stored.
struct TStringTable {
    std::string name;
    std::vector<std::string> entries;

    bool operator==(const TStringTable&) const = default;
};

struct TVersionInfo {
    TVersionQuad fileVersion{};
    TVersionQuad productVersion{};
    std::vector<TTranslation> translations;
    std::vector<TStringTable> tables;

    bool operator==(const TVersionInfo&) const = default;
};

}  // namespace velmora
