/*
 * Reads the version information of an ELF executable and picks string entries from it.
 * ReadVersionInfo takes the bytes from memory for the running program and from the file's section
 * otherwise, then hands either to the same parser; VersionEntries works on the parsed result
 * alone.
 */
#include "platform/version_info_reader.h"

#include "core/ascii_text.h"
#include "core/failure.h"
#include "platform/elf_section.h"
#include "platform/own_version_info.h"
#include "platform/version_info_format.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace velmora {

namespace {

// Version information is a few hundred bytes; anything near this is not ours.
constexpr std::size_t MaxVersionInfoSize = 65536;

bool IsRunningExecutable(const std::string& path) {
    std::error_code error;
    // With an error code passed, a path that cannot be examined gives false instead of throwing,
    // and the section read then deals with it.
    return std::filesystem::equivalent(path, "/proc/self/exe", error);
}

std::string TranslationName(const TTranslation& translation) {
    char name[9];
    std::snprintf(name, sizeof name, "%04X%04X", translation.language, translation.codePage);
    return name;
}

}  // namespace

TVersionInfo ReadVersionInfo(const std::string& path) {
    if (IsRunningExecutable(path)) return ParseVersionInfo(OwnVersionInfoBytes(), path);
    auto bytes = ReadElfSection(path, VersionInfoSectionName(), MaxVersionInfoSize);
    if (!bytes) throw TFailure("\"" + path + "\" has no version information");
    return ParseVersionInfo(*bytes, path);
}

std::vector<std::string> VersionEntries(const TVersionInfo& info) {
    if (info.tables.empty()) return {};
    auto table = info.tables.begin();
    if (!info.translations.empty()) {
        std::string wanted = TranslationName(info.translations.front());
        auto named = std::ranges::find_if(info.tables, [&](const TStringTable& candidate) {
            return AsciiEqualIgnoringCase(candidate.name, wanted);
        });
        // Only a match moves table; otherwise the first one stays chosen.
        if (named != info.tables.end()) table = named;
    }
    std::vector<std::string> entries;
    for (const std::string& entry : table->entries) entries.push_back(entry.substr(0, MaxVersionEntrySize));
    return entries;
}

}  // namespace velmora
