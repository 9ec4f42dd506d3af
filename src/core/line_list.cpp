/*
 * Reads a whole file into memory in binary mode, so that line ends arrive untranslated, and cuts
 * it into lines; Text joins them again with one uniform line end.
 */
#include "core/line_list.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/failure.h"
#include "core/file_path.h"

namespace velmora {

void TLineList::LoadFromFile(const std::string& path) {
    // A folder opens on this platform but reads as nothing; it counts as not openable.
    const std::filesystem::path systemPath = SystemPath(path);
    std::error_code ignored;
    std::ifstream file(systemPath, std::ios::binary);
    if (!file || std::filesystem::is_directory(systemPath, ignored)) {
        throw TFailure("Unable to open file \"" + path + "\"");
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    // Cleared only after the file has been opened and read, so a failed open leaves the earlier
    // lines in place.
    lines_.clear();
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines_.push_back(bytes.substr(start));
            break;
        }
        lines_.push_back(bytes.substr(start, end - start));
        // CR LF counts as one end, so "a\r\n\r\nb" gives "a", "" and "b". A line end that closes
        // the file adds no empty line.
        start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
}

std::string TLineList::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace velmora
