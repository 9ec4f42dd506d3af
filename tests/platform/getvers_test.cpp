// The FileVersion lookup over executables whose version information shows each rule.
#include "platform/getvers.h"

#include "failure_of.h"
#include "temp_folder.h"
#include "version_fixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::TTempFolder;

// The records are views: what they point to, a literal or LongEntry, must outlive the test run.
struct TLookupCase {
    const char* name;
    std::vector<std::string_view> records;
    std::string expected;
};

// GoogleTest finds this by its name and parameters and prints the case's name in place of its raw
// bytes.
void PrintTo(const TLookupCase& lookupCase, std::ostream* out) {
    *out << lookupCase.name;
}

class GetVersionLookup : public testing::TestWithParam<TLookupCase> {};

// Each case is written to an executable of its own and looked up there. GetVersion takes the path
// by reference and fills in an empty one, so the test also checks that a given path comes back
// unchanged.
TEST_P(GetVersionLookup, AnswersTheFileVersionOfTheChosenTable) {
    TTempFolder folder;
    std::string path = test::WriteExecutableWithVersion(folder, GetParam().records);
    const std::string given = path;
    EXPECT_EQ(GetVersion(path), GetParam().expected);
    EXPECT_EQ(path, given);
}

// Longer than the lookup keeps, to show where an entry is cut.
const std::string LongValue(300, '7');
// Kept at namespace scope because a case holds only a view of it.
const std::string LongEntry = "entry FileVersion=" + LongValue;

// Two results need counting. "FileVersion=" has 12 characters, so an entry cut to 255 leaves 243
// sevens of the 300. Only the 11 letters of the name are compared and the value starts after the
// 12th character, whatever that is: "FileVersionX=9" loses its X and gives "=9". For the same
// reason "FileVers" is too short to match. Where version information exists but holds no matching
// entry, or no table, the answer is an empty string and not a failure.
INSTANTIATE_TEST_SUITE_P(
    Rules, GetVersionLookup,
    testing::Values(
        TLookupCase{"TranslationNamesTheSecondTable",
                    {"translation 0410 04E4", "string-table 040904B0", "entry FileVersion=1.1.1.1",
                     "string-table 041004E4", "entry FileVersion=2.2.2.2"},
                    "2.2.2.2"},
        TLookupCase{"TableNameMatchIgnoresCase",
                    {"translation 0410 04E4", "string-table 040904B0", "entry FileVersion=1.1.1.1",
                     "string-table 041004e4", "entry FileVersion=2.2.2.2"},
                    "2.2.2.2"},
        TLookupCase{"OnlyTheFirstTranslationCounts",
                    {"translation 0409 04B0", "translation 0410 04E4", "string-table 041004E4",
                     "entry FileVersion=2.2.2.2", "string-table 040904B0", "entry FileVersion=1.1.1.1"},
                    "1.1.1.1"},
        TLookupCase{"NoTranslationReadsTheFirstTable",
                    {"string-table 040904B0", "entry FileVersion=1.1.1.1", "string-table 041004E4",
                     "entry FileVersion=2.2.2.2"},
                    "1.1.1.1"},
        TLookupCase{"UnmatchedTranslationReadsTheFirstTable",
                    {"translation 0407 04B0", "string-table 040904B0", "entry FileVersion=1.1.1.1",
                     "string-table 041004E4", "entry FileVersion=2.2.2.2"},
                    "1.1.1.1"},
        TLookupCase{"LowerCaseKey", {"string-table 041004E4", "entry fileversion=2.0.0.1"}, "2.0.0.1"},
        TLookupCase{"UpperCaseKey", {"string-table 041004E4", "entry FILEVERSION=2.0.0.1"}, "2.0.0.1"},
        TLookupCase{"EmptyValue", {"string-table 041004E4", "entry FileVersion="}, ""},
        TLookupCase{"NameMerelyBeginningWithFileVersion", {"string-table 041004E4", "entry FileVersionX=9"}, "=9"},
        TLookupCase{"LaterMatchWins",
                    {"string-table 041004E4", "entry FileVersion=1.0.0.1", "entry InternalName=x",
                     "entry FileVersion=1.0.0.2", "entry Comments=y"},
                    "1.0.0.2"},
        TLookupCase{"EntryCutTo255Characters", {"string-table 041004E4", LongEntry}, LongValue.substr(0, 255 - 12)},
        TLookupCase{"ShortNameDoesNotMatch", {"string-table 041004E4", "entry FileVers=1"}, ""},
        TLookupCase{
            "NoFileVersionEntry", {"string-table 041004E4", "entry CompanyName=Acme", "entry ProductName=Tool"}, ""},
        TLookupCase{"NoStringTable", {"translation 0410 04E4"}, ""}),
    [](const testing::TestParamInfo<TLookupCase>& info) { return std::string(info.param.name); });

// The file is a sound ELF image with other sections, so the failure comes from the absent version
// section alone.
TEST(GetVersionFailures, FileWithoutVersionInformation) {
    TTempFolder folder;
    std::string path = test::WriteExecutableWithoutVersion(folder);
    EXPECT_EQ(test::FailureOf([&] { GetVersion(path); }), "\"" + path + "\" has no version information");
}

TEST(GetVersionFailures, MissingFile) {
    TTempFolder folder;
    // Nothing is written under this name, so opening it fails and the system's reason ends the
    // message.
    std::string path = folder.Folder() + "missing";
    EXPECT_EQ(test::FailureOf([&] { GetVersion(path); }), "Cannot open \"" + path + "\": No such file or directory");
}

#ifndef _WIN32
// The Windows resource's damages are read in version_resource_test.cpp.
TEST(GetVersionFailures, DamagedVersionInformation) {
    TTempFolder folder;
    // VersionRecords puts three records of its own first, so this entry is the fourth, and no
    // string-table record comes before it.
    std::string path = test::WriteExecutableWithVersion(folder, {"entry FileVersion=1.0.0.10"});
    EXPECT_EQ(test::FailureOf([&] { GetVersion(path); }),
              "\"" + path + "\" has damaged version information: record 4 is an entry outside any string table");
}
#endif

}  // namespace
}  // namespace velmora
