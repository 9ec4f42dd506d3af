// The language the configuration's AppLanguage chooses for the window, from the table of
// toolkit/languages.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/languages.h"

namespace velmora {

// The row tag names, case and "-"/"_" free: matched whole ("pt-BR"), then shorter by a subtag at a
// time down to its language alone ("pt"); nullptr when none matches.
const TLanguage* LanguageOfTag(std::string_view tag);

// What value, AppLanguage as written, chooses: blank, the design's Italian; "auto", the first of
// userLanguages that a row matches, else English; any other value, the row it names. Raises
// TFailure when value names a language Velmora does not have.
const TLanguage& ChosenLanguage(std::string_view value, const std::vector<std::string>& userLanguages);

}  // namespace velmora
