// Parsing the stored layout of version information, whole and damaged.
#include "platform/version_info_format.h"

#include "failure_of.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace std::string_literals;

TEST(VersionInfoFormat, ParsesEveryPart) {
    std::string bytes =
        "velmora-version-info 1\0file-version 1.0.0.10\0product-version 0.2.3.4\0"
        "translation 0410 04e4\0translation 0409 04B0\0string-table 041004E4\0"
        "entry CompanyName=Acme=Co\0entry Comments=\0string-table empty\0"
        "string-table 040904B0\0entry FileVersion=3\0"s;
    TVersionInfo expected{
        {1, 0, 0, 10},
        {0, 2, 3, 4},
        {{0x0410, 0x04E4}, {0x0409, 0x04B0}},
        {{"041004E4", {"CompanyName=Acme=Co", "Comments="}}, {"empty", {}}, {"040904B0", {"FileVersion=3"}}}};
    EXPECT_EQ(ParseVersionInfo(bytes, "app"), expected);
}

TEST(VersionInfoFormat, NulPaddingAfterTheLastRecordIsIgnored) {
    TVersionInfo info = ParseVersionInfo(
        "velmora-version-info 1\0file-version 1.2.3.4\0product-version 0.0.0.0\0string-table t\0entry A=\0\0\0\0"s,
        "app");
    EXPECT_EQ(info, (TVersionInfo{{1, 2, 3, 4}, {0, 0, 0, 0}, {}, {{"t", {"A="}}}}));
}

TEST(VersionInfoFormat, HeaderAloneHasNoTables) {
    TVersionInfo info =
        ParseVersionInfo("velmora-version-info 1\0file-version 1.2.3.4\0product-version 0.0.0.0\0"s, "app");
    EXPECT_EQ(info, (TVersionInfo{{1, 2, 3, 4}, {0, 0, 0, 0}, {}, {}}));
}

TEST(VersionInfoFormat, DamagedLayoutsNameTheirFault) {
    const std::string head = "velmora-version-info 1\0file-version 1.0.0.10\0product-version 0.0.0.0\0"s;
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "it does not begin with \"velmora-version-info 1\""},
        {"\x7f"
         "ELF garbage",
         "it does not begin with \"velmora-version-info 1\""},
        {"velmora-version-info 2\0"s, "it does not begin with \"velmora-version-info 1\""},
        {"velmora-version-info 1"s, "its last record is not ended"},
        {"velmora-version-info 1\0"s, "it ends after record 1"},
        {"velmora-version-info 1\0file-version 1.0.0\0"s,
         "record 2 is not a \"file-version\" record of four dotted numbers"},
        {"velmora-version-info 1\0file-version\0"s, "record 2 is not a \"file-version\" record"},
        {"velmora-version-info 1\0file-version 1.0.0.10\0translation 0410 04E4\0"s,
         "record 3 is not a \"product-version\" record"},
        {head + "translation 410 04E4\0"s, "record 4 is not a \"translation\" record of two four-digit hex numbers"},
        {head + "translation 0410 +4E4\0"s, "record 4 is not a \"translation\" record of two four-digit hex numbers"},
        {head + "translation 0410-04E4\0"s, "record 4 is not a \"translation\" record of two four-digit hex numbers"},
        {head + "translations 0410 04E4\0"s, "record 4 is unknown or out of place"},
        {head + "entry FileVersion=1\0"s, "record 4 is an entry outside any string table"},
        {head + "string-table 041004E4\0entry FileVersion\0"s,
         "record 5 is not an \"entry\" record of a name, \"=\" and a value"},
        {head + "string-table 041004E4\0entry =1\0"s,
         "record 5 is not an \"entry\" record of a name, \"=\" and a value"},
        {head + "string-table 041004E4\0translation 0410 04E4\0"s, "record 5 is unknown or out of place"},
        {head + "\0string-table 041004E4\0"s, "record 4 is unknown or out of place"},
        {head + "string-table 041004E4\0entry A=b"s, "its last record is not ended"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::FailureOf([&] { ParseVersionInfo(c.bytes, "/opt/app"); }),
                  "\"/opt/app\" has damaged version information: " + c.reason);
    }
}

}  // namespace
}  // namespace velmora
