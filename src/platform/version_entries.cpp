/*
 * Picks one string table of parsed version information and returns its entries, cut to a fixed
 * number of bytes.
 */
#include "platform/version_info_reader.h"

#include "core/ascii_text.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

namespace {

std::string TranslationName(const TTranslation& translation) {
    // Eight hex digits and the NUL: language 0x0410 with code page 0x04E4 gives "041004E4".
    char name[9];
    std::snprintf(name, sizeof name, "%04X%04X", translation.language, translation.codePage);
    return name;
}

}  // namespace

std::vector<std::string> VersionEntries(const TVersionInfo& info) {
    if (info.tables.empty()) return {};
    auto table = info.tables.begin();
    if (!info.translations.empty()) {
        std::string wanted = TranslationName(info.translations.front());
        auto named = std::ranges::find_if(
            info.tables, [&](const TStringTable& candidate) { return AsciiEqualIgnoringCase(candidate.name, wanted); });
        // Without a match, table still points at the first one.
        if (named != info.tables.end()) table = named;
    }
    std::vector<std::string> entries;
    for (const std::string& entry : table->entries) entries.push_back(entry.substr(0, MaxVersionEntrySize));
    return entries;
}

}  // namespace velmora
