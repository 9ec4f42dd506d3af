#include "platform/user_languages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace velmora {
namespace {

// The variable's value; empty when it is unset.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// "de_DE.UTF-8@euro" as "de_DE".
std::string_view Cut(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

bool IsCLocale(std::string_view locale) {
    return Cut(locale) == "C" || Cut(locale) == "POSIX";
}

// The C locale's texts are English.
std::string TagOfLocale(std::string_view locale) {
    return IsCLocale(locale) ? "en" : std::string(Cut(locale));
}

}  // namespace

std::vector<std::string> UserLanguages() {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(name);
        if (!locale.empty()) break;
    }
    std::vector<std::string> tags;
    const std::string_view list = Variable("LANGUAGE");
    // LANGUAGE counts only where a locale other than C is set, as in gettext.
    if (!locale.empty() && !IsCLocale(locale) && !list.empty()) {
        std::size_t at = 0;
        while (at <= list.size()) {
            const std::size_t end = std::min(list.find(':', at), list.size());
            if (end > at) tags.push_back(TagOfLocale(list.substr(at, end - at)));
            at = end + 1;
        }
    }
    if (tags.empty() && !locale.empty()) tags.push_back(TagOfLocale(locale));
    return tags;
}

}  // namespace velmora
