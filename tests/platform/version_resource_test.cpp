// Reading version resources from their bytes, whole and damaged.
#include "platform/version_resource.h"

#include "failure_of.h"
#include "pe_fixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ResourceBlock;
using test::VersionResource;

std::string ParseFailureOf(const std::string& bytes) {
    return test::FailureOf([&] { ParseVersionResource(bytes, "app.exe"); });
}

std::string Utf16(std::u16string_view text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Root with VS_FIXEDFILEINFO of another resource, its children replaced.
std::string RootWith(const std::vector<std::string>& children) {
    std::string whole = VersionResource({});
    std::string fixed = whole.substr(40, 52);
    return ResourceBlock("VS_VERSION_INFO", 0, fixed, 52, children);
}

TEST(VersionResource, ReadsEveryPart) {
    std::string bytes = VersionResource({"translation 0410 04e4", "translation 0409 04B0", "string-table 041004E4",
                                         "entry CompanyName=Acme=Co", "entry Comments=", "string-table empty",
                                         "string-table 040904B0", "entry FileVersion=3"});
    TVersionInfo expected{
        {1, 0, 0, 0},
        {0, 0, 0, 0},
        {{0x0410, 0x04E4}, {0x0409, 0x04B0}},
        {{"041004E4", {"CompanyName=Acme=Co", "Comments="}}, {"empty", {}}, {"040904B0", {"FileVersion=3"}}}};
    EXPECT_EQ(ParseVersionResource(bytes, "app.exe"), expected);
    // GetFileVersionInfoW appends working space of its own after the resource.
    EXPECT_EQ(ParseVersionResource(bytes + "FE2X" + std::string(64, 'x'), "app.exe"), expected);
}

TEST(VersionResource, TextValuesAreUtf16WhateverTheirLengthCounts) {
    const std::string value = Utf16(u"1.0 \u00e8\u20ac") + std::string(2, '\0');
    for (std::uint16_t valueLength : {std::uint16_t{6}, std::uint16_t{12}}) {
        std::string entry = ResourceBlock("FileVersion", 1, value, valueLength, {});
        std::string bytes =
            RootWith({ResourceBlock("StringFileInfo", 1, "", 0, {ResourceBlock("041004E4", 1, "", 0, {entry})})});
        TVersionInfo info = ParseVersionResource(bytes, "app.exe");
        ASSERT_EQ(info.tables.size(), 1u);
        EXPECT_EQ(info.tables[0].entries, std::vector<std::string>{"FileVersion=1.0 \xc3\xa8\xe2\x82\xac"})
            << valueLength;
    }
}

TEST(VersionResource, DamagedResourcesNameTheirFault) {
    const std::string whole = VersionResource({"translation 0410 04E4", "string-table 041004E4", "entry A=b"});
    std::string badSignature = whole;
    badSignature[40] = 'X';
    std::string longer = whole;
    longer[0] = static_cast<char>(whole.size() + 4);
    std::string translation = ResourceBlock("Translation", 0, "\x10\x04", 4, {});
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"Empty", "", "a block is cut short"},
        {"Cut", whole.substr(0, 5), "a block is cut short"},
        {"LongerThanItsBytes", longer, "a block runs past the end of the one holding it"},
        {"Truncated", whole.substr(0, whole.size() - 4), "a block runs past the end of the one holding it"},
        {"OtherRoot", ResourceBlock("VS_VERSION_INFX", 0, "", 0, {}), "it does not begin with \"VS_VERSION_INFO\""},
        {"BadSignature", badSignature, "its fixed file information is not a VS_FIXEDFILEINFO"},
        {"ShortFixedInfo", ResourceBlock("VS_VERSION_INFO", 0, std::string(48, '\0'), 48, {}),
         "its fixed file information is not a VS_FIXEDFILEINFO"},
        {"NameNotEnded", std::string("\x0a\0\0\0\0\0V\0S\0", 10), "a block's name is not ended"},
        {"BinaryValueCut", RootWith({ResourceBlock("VarFileInfo", 1, "", 0, {translation})}),
         "the value of \"Translation\" is cut short"},
    };
    for (const auto& damaged : cases)
        EXPECT_EQ(ParseFailureOf(damaged.bytes), "\"app.exe\" has damaged version information: " + damaged.reason)
            << damaged.name;
}

}  // namespace
}  // namespace velmora
