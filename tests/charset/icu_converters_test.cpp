// The Linux build's converters for the rare character sets: ICU found and opened on first need,
// whatever its version, and the failure a user reads when it can't be.
#include "charset/icu_converters.h"

#include "failure_of.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <unicode/uvernum.h>

#include <filesystem>
#include <string>

namespace velmora {
namespace {

TEST(IcuConverters, NamesWhatCouldNotBeLoaded) {
    const std::string expected = "Unable to load ICU to decode the character set windows-1251: ";
    struct TCase {
        const char* label;
        std::vector<TIcuCandidate> candidates;
        std::string reason;
    } cases[] = {
        {"no ICU anywhere",
         {{"/nonexistent/libicuuc.so.72", 72}, {"libicuuc.so.1", 1}},
         "no ICU library (libicuuc.so) on this system"},
        {"a library without ICU's functions",
         {{"libc.so.6", U_ICU_VERSION_MAJOR_NUM}},
         "libc.so.6 has no ucnv_open_" + std::to_string(U_ICU_VERSION_MAJOR_NUM)},
    };
    for (const TCase& c : cases) {
        TIcuConverters converters(c.candidates);
        EXPECT_EQ(test::FailureOf([&] { converters.Decode("windows-1251", "\xC0"); }), expected + c.reason) << c.label;
        // Not remembered: the next body tries again.
        EXPECT_EQ(test::FailureOf([&] { converters.Decode("windows-1251", "\xC0"); }), expected + c.reason) << c.label;
        // An empty name is no set at all and opens nothing.
        EXPECT_EQ(converters.Decode("", "\xC0"), std::nullopt) << c.label;
    }
}

// Whether the file at path is mapped into this process.
bool Mapped(const std::filesystem::path& path) {
    return test::ReadWholeFile("/proc/self/maps").find(std::filesystem::canonical(path).string()) != std::string::npos;
}

// Another version's ICU, under its version's names or plain ones, and the folder's own copy
// before the system's; each answers as the build's ICU does, which the stand-ins pass calls to.
TEST(IcuConverters, UsesTheFirstIcuFoundWhateverItsVersion) {
    test::TTempFolder folder;
    // No copy in the folder: the system's, found by its version (before any stand-in is loaded,
    // as the loader would answer a name with a loaded library of that name).
    TIcuConverters system(IcuCandidates(folder.Folder(), "libicuuc.so.98", 98));
    EXPECT_EQ(system.Decode("windows-1252", "\x80"), "\xE2\x82\xAC");
    EXPECT_NE(test::ReadWholeFile("/proc/self/maps").find("/libicuuc.so." + std::to_string(U_ICU_VERSION_MAJOR_NUM)),
              std::string::npos);

    const std::string lib = folder.MakeFolder("velmora-runtime/lib");
    std::filesystem::copy_file(VELMORA_ICU_STAND_IN_98, lib + "libicuuc.so.98");
    struct TCase {
        const char* label;
        std::vector<TIcuCandidate> candidates;
        std::string used;
    } cases[] = {
        {"version 99's names",
         {{"/nonexistent/libicuuc.so.72", 72}, {VELMORA_ICU_STAND_IN_99, 99}},
         VELMORA_ICU_STAND_IN_99},
        {"plain names", {{VELMORA_ICU_STAND_IN_98, 98}}, VELMORA_ICU_STAND_IN_98},
        {"the folder's copy first", IcuCandidates(folder.Folder(), "libicuuc.so.98", 98), lib + "libicuuc.so.98"},
    };
    for (const TCase& c : cases) {
        TIcuConverters converters(c.candidates);
        EXPECT_EQ(converters.Decode("windows-1252", "caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC") << c.label;
        EXPECT_EQ(converters.Decode("IBM037", "\xC1\x40\x5A"), "A !") << c.label;
        EXPECT_EQ(converters.Decode("no-such-set", "a"), std::nullopt) << c.label;
        EXPECT_TRUE(Mapped(c.used)) << c.label;
    }
}

// SCSU's extended window makes each byte a character beyond U+FFFF, two UTF-16 units: more than
// the first guess of the output's length.
TEST(IcuConverters, DecodesOutputLongerThanTheInput) {
    TIcuConverters converters({{VELMORA_ICU_LIBRARY, U_ICU_VERSION_MAJOR_NUM}});
    std::string expected;
    for (int i = 0; i < 10; ++i) expected += "\xF0\x90\x80\x80";
    EXPECT_EQ(converters.Decode("SCSU", std::string("\x0B\x00\x00", 3) + std::string(10, '\x80')), expected);
}

}  // namespace
}  // namespace velmora
