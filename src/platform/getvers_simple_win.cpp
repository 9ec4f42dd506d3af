/*
 * Turns a path into one version text: ReadVersionInfo loads the version information,
 * VersionEntries picks one table of it, and a scan keeps the last matching entry.
 */
#include "platform/getvers_simple_win.h"

#include "core/ascii_text.h"
#include "platform/executable_path.h"
#include "platform/version_info_reader.h"

#include <string_view>

namespace velmora {

namespace {

constexpr std::string_view FileVersionKey = "fileversion";

bool StartsWithFileVersion(std::string_view entry) {
    return AsciiEqualIgnoringCase(entry.substr(0, FileVersionKey.size()), FileVersionKey);
}

}  // namespace

std::string GetVersionSimpleWin(std::string& getFile) {
    if (getFile.empty()) getFile = ExecutablePath();
    std::string result;
    for (const std::string& entry : VersionEntries(ReadVersionInfo(getFile))) {
        // The name and its "=" come first: "FileVersion=1.0.0.10" gives "1.0.0.10".
        if (StartsWithFileVersion(entry)) result = entry.size() > 12 ? entry.substr(12) : std::string();
    }
    return result;
}

}  // namespace velmora
