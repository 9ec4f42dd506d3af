/*
 * Resolves a language tag, or the AppLanguage setting, to a row of the Languages table. Both sides
 * of a comparison are brought to one normal form first. The lookup wants a whole tag before it
 * settles for the bare language, and ChosenLanguage uses it for the user's languages and for an
 * explicit setting alike.
 */
#include "ui/app_language.h"

#include <algorithm>

#include "core/ascii_text.h"
#include "core/failure.h"

namespace velmora {
namespace {

// Lower case with "-" between subtags, so "pt_BR" and "PT-br" compare alike.
std::string NormalTag(std::string_view tag) {
    std::string normal = AsciiLower(tag);
    std::replace(normal.begin(), normal.end(), '_', '-');
    return normal;
}

// normalTag must already have been through NormalTag: only the table's side is normalised here, so
// "pt-BR" would match nothing where "pt-br" does.
const TLanguage* RowWithTag(std::string_view normalTag) {
    for (const TLanguage& language : Languages) {
        for (std::string_view tag : BlankSeparated(language.tags)) {
            if (NormalTag(tag) == normalTag) return &language;
        }
    }
    return nullptr;
}

// Looks only at each row's first tag, up to its "-": "pt" finds a row that leads with "pt-BR", and
// the earliest such row wins.
const TLanguage* RowOfLanguage(std::string_view normalLanguage) {
    for (const TLanguage& language : Languages) {
        const std::string ownTag = NormalTag(BlankSeparated(language.tags).front());
        if (ownTag.substr(0, ownTag.find('-')) == normalLanguage) return &language;
    }
    return nullptr;
}

// The table must keep a row tagged "en", since the result is dereferenced directly.
const TLanguage& English() {
    return *RowWithTag("en");
}

}  // namespace

const TLanguage* LanguageOfTag(std::string_view tag) {
    std::string normal = NormalTag(tag);
    if (normal.empty()) return nullptr;
    // "zh-Hant-TW" is tried as "zh-Hant" before "zh".
    while (normal.find('-') != std::string::npos) {
        if (const TLanguage* language = RowWithTag(normal)) return language;
        normal.erase(normal.rfind('-'));
    }
    if (const TLanguage* language = RowWithTag(normal)) return language;
    return RowOfLanguage(normal);
}

const TLanguage& ChosenLanguage(std::string_view value, const std::vector<std::string>& userLanguages) {
    const std::vector<std::string_view> words = BlankSeparated(value);
    if (words.empty()) return DesignLanguage;
    if (words.size() == 1 && AsciiEqualIgnoringCase(words.front(), "auto")) {
        for (const std::string& tag : userLanguages) {
            if (const TLanguage* language = LanguageOfTag(tag)) return *language;
        }
        return English();
    }
    // Several words can't be one tag, so they fail like an unknown language.
    const TLanguage* language = words.size() == 1 ? LanguageOfTag(words.front()) : nullptr;
    if (language == nullptr) {
        throw TFailure("VelmoraConfig.xml: AppLanguage names a language Velmora does not have: " + std::string(value));
    }
    return *language;
}

}  // namespace velmora
