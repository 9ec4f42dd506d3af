#include <windows.h>

#include <string>
#include <vector>

#include "platform/user_languages.h"
#include "platform/wide_text.h"

namespace velmora {
namespace {

// Windows XP lacks it: looked up when asked.
using TGetUserPreferredUILanguages = BOOL WINAPI(DWORD, ULONG*, PZZWSTR, ULONG*);

std::vector<std::string> PreferredUiLanguages() {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetUserPreferredUILanguages");
    if (found == nullptr) return {};
    // Through the type every function pointer converts to and back without a warning.
    auto* preferred = reinterpret_cast<TGetUserPreferredUILanguages*>(reinterpret_cast<void (*)()>(found));
    ULONG count = 0;
    ULONG size = 0;
    if (preferred(MUI_LANGUAGE_NAME, &count, nullptr, &size) == FALSE || size == 0) return {};
    std::wstring names(size, L'\0');
    if (preferred(MUI_LANGUAGE_NAME, &count, names.data(), &size) == FALSE) return {};
    // NUL-separated names, ending in two NULs.
    std::vector<std::string> tags;
    for (std::size_t at = 0; at < names.size() && names[at] != L'\0';) {
        const std::size_t end = names.find(L'\0', at);
        tags.push_back(Utf8FromWide(std::wstring_view(names).substr(at, end - at)));
        at = end + 1;
    }
    return tags;
}

// The user's UI language as "language-COUNTRY", read in a way every Windows has.
std::string DefaultUiLanguage() {
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    wchar_t language[16] = {};
    wchar_t country[16] = {};
    if (GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, language, 16) == 0) return "";
    std::string tag = Utf8FromWide(language);
    if (GetLocaleInfoW(locale, LOCALE_SISO3166CTRYNAME, country, 16) != 0) tag += "-" + Utf8FromWide(country);
    return tag;
}

}  // namespace

std::vector<std::string> UserLanguages() {
    std::vector<std::string> tags = PreferredUiLanguages();
    if (tags.empty()) {
        const std::string tag = DefaultUiLanguage();
        if (!tag.empty()) tags.push_back(tag);
    }
    return tags;
}

}  // namespace velmora
