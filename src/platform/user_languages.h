// The languages the user has chosen for programs' texts, most preferred first, as tags ("de-DE").
#pragma once

#include <string>
#include <vector>

namespace velmora {

// Linux: LANGUAGE's list when the locale (the first set of LC_ALL, LC_MESSAGES, LANG) is neither
// C nor POSIX nor unset, as gettext takes it, else that locale; each cut at "." and "@", C and
// POSIX as "en". Windows: the user's preferred UI languages.
std::vector<std::string> UserLanguages();

}  // namespace velmora
