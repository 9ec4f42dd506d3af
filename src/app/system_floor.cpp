#include "app/system_floor.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

struct TSystemLibrary {
    std::string_view prefix;  // of its symbol versions
    const char* name;         // as the message names it
};

// GLIBCXX_ is not a GLIBC_ version: the underscore tells them apart.
constexpr TSystemLibrary systemLibraries[] = {{"GLIBC_", "C library"}, {"GLIBCXX_", "C++ library"}};

// The version of library named in text ("GLIBC_2.35"), if any: the prefix, then digits and dots.
std::optional<std::string> FindVersion(std::string_view text, const TSystemLibrary& library) {
    for (auto at = text.find(library.prefix); at != std::string_view::npos; at = text.find(library.prefix, at + 1)) {
        auto numbers = text.substr(at + library.prefix.size());
        numbers = numbers.substr(0, numbers.find_first_not_of("0123456789."));
        // A sentence's full stop is not part of it.
        while (numbers.ends_with('.')) numbers.remove_suffix(1);
        if (!numbers.empty() && numbers[0] != '.') return std::string(library.prefix) + std::string(numbers);
    }
    return std::nullopt;
}

// The numbers of a version's dotted part, compared one by one: GLIBC_2.100 is newer than GLIBC_2.99.
std::vector<unsigned> Numbers(std::string_view version) {
    std::vector<unsigned> numbers;
    for (const char* at = version.data() + version.find('_') + 1; at < version.data() + version.size();) {
        unsigned number = 0;
        at = std::from_chars(at, version.data() + version.size(), number).ptr + 1;
        numbers.push_back(number);
    }
    return numbers;
}

// The floor that folder's install step wrote for library, if it did.
std::optional<std::string> FloorOf(const std::string& folder, const TSystemLibrary& library) {
    std::ifstream floor(folder + "velmora-runtime/floor.txt");
    for (std::string line; std::getline(floor, line);)
        if (auto version = FindVersion(line, library); version && *version == line) return version;
    return std::nullopt;
}

}  // namespace

TFailure WithSystemFloor(const TFailure& failure, const std::string& folder) {
    for (const auto& library : systemLibraries) {
        auto needed = FindVersion(failure.what(), library);
        if (!needed) continue;
        if (const auto floor = FloorOf(folder, library); floor && Numbers(*floor) > Numbers(*needed)) needed = floor;
        return TFailure(std::string("Unable to load the window toolkit: this system's ") + library.name +
                        " is older than Velmora's window toolkit needs (" + *needed + ")");
    }
    return failure;
}

}  // namespace velmora
