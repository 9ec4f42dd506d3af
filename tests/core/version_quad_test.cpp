/*
 * Pins down how version texts become four 16-bit components and how two versions are ordered.
 * ExtractVersionQuad is tested first for what it accepts, refuses and leaves in its output, then
 * CompareVersionQuads on ready-made quads, and last NewerVersion, which takes the texts
 * themselves.
 */
#include "core/version_quad.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(ExtractVersionQuad, ParsesValidTexts) {
    struct TCase {
        std::string text;
        TVersionQuad quad;
    };
    // Components keep their low 16 bits: 65541 - 65536 gives 5, and 2147483647 (0x7FFFFFFF) gives
    // 65535. A $ or x prefix reads hexadecimal, so $10 is 16. The last component may be empty
    // after its dot, and counts as 0.
    const TCase cases[] = {
        {"1.0.0.10", {1, 0, 0, 10}},      {"1.2.3.", {1, 2, 3, 0}},      {" 1. 2.\t3. 4", {1, 2, 3, 4}},
        {"1.2.3.-2", {1, 2, 3, 65534}},   {"1.2.3.65541", {1, 2, 3, 5}}, {"65536.0.0.1", {0, 0, 0, 1}},
        {"$10.x1.&7.%11", {16, 1, 7, 3}}, {"+1.2.3.4", {1, 2, 3, 4}},    {"1.2.3.2147483647", {1, 2, 3, 65535}},
    };
    for (const auto& c : cases) {
        // Starting from nines shows that a component read as 0 is really written.
        TVersionQuad quad{9, 9, 9, 9};
        EXPECT_TRUE(ExtractVersionQuad(c.text, quad)) << c.text;
        EXPECT_EQ(quad, c.quad) << c.text;
    }
}

TEST(ExtractVersionQuad, RefusesInvalidTexts) {
    // -1 is refused although -2 parses, and so is $FFFFFFFF, the same 32 bits. "1.2.3" fails for
    // want of the third dot.
    const std::string cases[] = {
        "",
        "1.2.3",
        "1.2.3.4.",
        "1.2.3.4.5",
        "1..3.4",
        ".1.2.3",
        "1.2.3.x",
        "1.2.3.4x",
        "1.2.3.-1",
        "1.2.3.4294967296",
        "1.2.3.$FFFFFFFF",
        "1.2.3.4 ",
        "1.2.3.4\r\n",
        "1.2.3." + std::string(256, '1'),
        "1.2.3.4\n",
        "a.b.c.d",
        "1,2,3,4",
    };
    for (const auto& text : cases) {
        TVersionQuad quad{};
        EXPECT_FALSE(ExtractVersionQuad(text, quad)) << '"' << text << '"';
    }
}

TEST(ExtractVersionQuad, WritesZerosWhereNothingWasRead) {
    TVersionQuad quad{9, 9, 9, 9};
    EXPECT_FALSE(ExtractVersionQuad("7.x.3.4", quad));
    // Reading stops at the x: the 7 before it stays, while the valid 3 and 4 after it are not
    // stored.
    EXPECT_EQ(quad, (TVersionQuad{7, 0, 0, 0}));
    EXPECT_FALSE(ExtractVersionQuad("", quad));
    EXPECT_EQ(quad, (TVersionQuad{0, 0, 0, 0}));
}

TEST(CompareVersionQuads, NamesTheFirstDifferingComponent) {
    EXPECT_EQ(CompareVersionQuads({1, 2, 3, 4}, {1, 3, 0, 0}), TVersionCompare::vcMajorDiffers);
    EXPECT_EQ(CompareVersionQuads({1, 2, 3, 4}, {1, 2, 3, 5}), TVersionCompare::vcBuildDiffers);
    EXPECT_EQ(CompareVersionQuads({2, 0, 0, 0}, {1, 0, 0, 0}), TVersionCompare::vcReleaseDiffers);
    EXPECT_EQ(CompareVersionQuads({1, 2, 4, 0}, {1, 2, 3, 9}), TVersionCompare::vcMinorDiffers);
    EXPECT_EQ(CompareVersionQuads({1, 2, 3, 4}, {1, 2, 3, 4}), TVersionCompare::vcEqual);
}

TEST(NewerVersion, ComparesNumericallyFromTheLeft) {
    struct TCase {
        std::string v1, v2;
        bool newer;
    };
    const TCase cases[] = {
        {"1.2.3.10", "1.2.3.9", true},
        {"1.2.3.9", "1.2.3.10", false},
        {"2.0.0.0", "1.9.9.9", true},
        {"1.9.9.9", "2.0.0.0", false},
        {"1.2.3.4", "1.2.3.4", false},
        {"1.2.0.0", "1.1.0.3", true},
        {"1.2.3.", "1.2.2.9", true},
        {"1.2.3.65535", "1.2.3.65534", true},
        {"1.2.3.-2", "1.2.3.1", true},  // -2 is stored as 65534
        {"", "1.0.0.0", false},
        {"2.0.0.0", "", false},
        {"2.0.0.0", "1.0.0", false},
        {"2.0.0.0 ", "1.0.0.0", false},
        {"2.0.0.0\r\n", "1.0.0.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NewerVersion(c.v1, c.v2), c.newer) << c.v1 << " vs " << c.v2;
}

}  // namespace
}  // namespace velmora
