// The FileVersion lookup where the C library lowers "I" to "I" (tr_TR.UTF-8): the names are
// ASCII and still match.
#include "platform/getvers.h"

#include "scoped_locale.h"
#include "temp_folder.h"
#include "version_fixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(GetVersionUnderATurkishLocale, NamesMatchWhateverTheirCase) {
    test::TScopedLocale turkish("tr_TR.UTF-8");
    // If the locale were not active, the cases would run under ordinary case rules and pass
    // without testing anything.
    ASSERT_TRUE(turkish.Active()) << "the tests' locale tr_TR.UTF-8 was not built";
    struct TCase {
        const char* label;
        std::vector<std::string_view> records;
        std::string expected;
    };
    const TCase cases[] = {
        {"UpperCaseKey", {"string-table 041004E4", "entry FILEVERSION=2.0.0.1"}, "2.0.0.1"},
        {"MixedCaseKey", {"string-table 041004E4", "entry FileVersIon=2.0.0.2"}, "2.0.0.2"},
        {"TableNameMatchIgnoresCase",
         {"translation 0410 04E4", "string-table 040904B0", "entry FileVersion=1.1.1.1", "string-table 041004e4",
          "entry FILEVERSION=2.2.2.2"},
         "2.2.2.2"},
    };
    for (const TCase& c : cases) {
        test::TTempFolder folder;
        std::string path = test::WriteExecutableWithVersion(folder, c.records);
        EXPECT_EQ(GetVersion(path), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace velmora
