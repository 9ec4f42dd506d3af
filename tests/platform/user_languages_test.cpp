// The user's languages on Linux, read from the locale's variables as gettext reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/user_languages.h"

namespace velmora {
namespace {

const char* const LocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The locale's variables as given for the test's stretch, those not given unset; the ones before
// put back at its end.
class TScopedVariables {
public:
    explicit TScopedVariables(const std::map<std::string, std::string>& values) {
        for (const char* name : LocaleVariables) {
            if (const char* value = std::getenv(name)) before_[name] = value;
            const auto given = values.find(name);
            if (given != values.end()) {
                setenv(name, given->second.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    ~TScopedVariables() {
        for (const char* name : LocaleVariables) {
            const auto value = before_.find(name);
            if (value != before_.end()) {
                setenv(name, value->second.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    TScopedVariables(const TScopedVariables&) = delete;
    TScopedVariables& operator=(const TScopedVariables&) = delete;

private:
    std::map<std::string, std::string> before_;
};

TEST(UserLanguages, FollowLanguageThenLcAllLcMessagesAndLangAsGettextDoes) {
    struct TCase {
        std::map<std::string, std::string> variables;
        std::vector<std::string> languages;
    };
    const TCase cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8@euro"}}, {"de_DE"}},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "pt_BR.UTF-8"}}, {"pt_BR"}},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "pt_BR"}, {"LC_ALL", "ja_JP.eucJP"}}, {"ja_JP"}},
        // Empty counts as unset.
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, {"fr_FR"}},
        {{{"LANG", "sr_RS@latin"}}, {"sr_RS"}},
        {{{"LANGUAGE", "uk:ru:en"}, {"LANG", "de_DE.UTF-8"}}, {"uk", "ru", "en"}},
        {{{"LANGUAGE", "zh_TW.UTF-8::en"}, {"LC_ALL", "en_US"}}, {"zh_TW", "en"}},
        // LANGUAGE counts only when a locale other than C is set.
        {{{"LANGUAGE", "uk"}}, {}},
        {{{"LANGUAGE", "uk"}, {"LANG", "C"}}, {"en"}},
        {{{"LANGUAGE", "uk"}, {"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE"}}, {"en"}},
        {{{"LANGUAGE", "uk"}, {"LANG", "POSIX"}}, {"en"}},
        {{{"LANGUAGE", ""}, {"LANG", "ko_KR.UTF-8"}}, {"ko_KR"}},
        // Whether the locale is installed does not matter.
        {{{"LANG", "xx_YY.UTF-8"}}, {"xx_YY"}},
    };
    for (const TCase& c : cases) {
        std::string given;
        for (const auto& [name, value] : c.variables) given += name + "=" + value + " ";
        SCOPED_TRACE(given);
        const TScopedVariables variables(c.variables);
        EXPECT_EQ(UserLanguages(), c.languages);
    }
}

}  // namespace
}  // namespace velmora
