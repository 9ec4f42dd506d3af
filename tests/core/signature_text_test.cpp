// The text forms a signed descriptor is made of: base64, the trailer, the key list, UTC times.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/p256_public_key.h"
#include "core/public_key_list.h"
#include "core/signature_trailer.h"
#include "core/utc_time.h"

namespace velmora {
namespace {

TEST(Base64, DecodesOnlyTheCanonicalForm) {
    struct TCase {
        const char* text;
        std::optional<std::string> bytes;
    };
    // Two digits carry 12 bits for one byte, so 4 are left over and must be 0: g is 100000 and
    // passes, h is 100001 and is refused. With three digits 2 bits are left over, 00 in 8 and 01
    // in 9.
    const TCase cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"+/+/", "\xFB\xFF\xBF"},
        {"Zm9vYg==", "foob"},
        {"Zg", std::nullopt},    // padding left out
        {"Zh==", std::nullopt},  // unused bits set: a second spelling of "f"
        {"Zm9=", std::nullopt},  // likewise of "fo"
        {"Z===", std::nullopt},
        {"====", std::nullopt},
        {"Zg==Zg==", std::nullopt},  // padding inside
        {"Zm9v\n", std::nullopt},
        {"Zm-v", std::nullopt},  // the URL alphabet's digit
        {"Zm9 v", std::nullopt},
    };
    for (const TCase& c : cases) EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
}

TEST(Base64, EncodesWhatItDecodes) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Sizes 0 to 4 meet every remainder of three and so every padding: none, two signs, one sign,
    // none, two signs.
    for (std::size_t size = 0; size <= 4; ++size) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(all.substr(0, size))), all.substr(0, size));
    }
    EXPECT_EQ(DecodeBase64(EncodeBase64(all)), all);
    // A fixed text as well, since a round trip alone would not show an error that both directions
    // share.
    EXPECT_EQ(EncodeBase64("foob"), "Zm9vYg==");
}

TEST(SplitSignatureTrailer, SplitsAtTheLastMarker) {
    struct TCase {
        std::string body;
        std::string signedPart;
        std::vector<std::string_view> signatures;
    };
    // The signed part keeps its bytes up to the marker, line end included, because a signature
    // covers exact bytes. Blanks, tabs and line ends separate signatures and may follow the
    // trailer. With two trailers the earlier one belongs to the signed part.
    const TCase cases[] = {
        {"<a/>\n<!-- AppSignature: S1 -->", "<a/>\n", {"S1"}},
        {"<a/><!-- AppSignature:S1-->\r\n \t", "<a/>", {"S1"}},
        {"<a/><!-- AppSignature:\n S1\tS2\r\nS3 -->", "<a/>", {"S1", "S2", "S3"}},
        {"<!-- AppSignature: S1 -->x<!-- AppSignature: S2 -->", "<!-- AppSignature: S1 -->x", {"S2"}},
        {"<!-- AppSignature: S1 -->", "", {"S1"}},
    };
    for (const TCase& c : cases) {
        const auto trailer = SplitSignatureTrailer(c.body);
        // ASSERT, as the lines below dereference the result.
        ASSERT_TRUE(trailer) << c.body;
        EXPECT_EQ(trailer->signedPart, c.signedPart);
        EXPECT_EQ(trailer->signatures, c.signatures);
    }
}

TEST(SplitSignatureTrailer, RefusesBodiesWithoutAWholeLastTrailer) {
    // A cut last trailer is refused even when a whole one stands before it; falling back to the
    // earlier one would change which bytes count as signed. The marker must match in case and in
    // its blank. The length 30 takes in the NUL after 29 characters, which does not pass as a
    // trailing blank.
    const std::string cases[] = {
        "",
        "<a/>",
        "<a/><!-- AppSignature: S1",
        "<a/><!-- AppSignature: S1 --> x",
        "<a/><!-- AppSignature: S1 --><!---->",
        "<a/><!-- AppSignature: -->",
        "<a/><!-- AppSignature: \r\n -->",
        "<a/><!-- AppSignature: S1 --><!-- AppSignature: S2",
        "<a/><!--AppSignature: S1 -->",
        "<a/><!-- appsignature: S1 -->",
        std::string("<a/><!-- AppSignature: S1 -->\0", 30),
    };
    for (const std::string& body : cases) EXPECT_FALSE(SplitSignatureTrailer(body)) << body;
}

TEST(ParsePublicKeyList, TakesBlankSeparatedP256Keys) {
    // The 64 bytes stand for the point's two coordinates of 32 bytes each.
    const std::string der = std::string(P256PublicKeyInfoHeader) + std::string(64, '\x11');
    const std::string key = EncodeBase64(der);
    // Blanks alone give an empty list, not a failure, and a repeated key is kept twice.
    EXPECT_EQ(ParsePublicKeyList(" \t\r\n"), std::vector<std::string>{});
    EXPECT_EQ(ParsePublicKeyList(key), std::vector<std::string>{der});
    EXPECT_EQ(ParsePublicKeyList("\r\n" + key + "\t " + key + "\n"), (std::vector<std::string>{der, der}));

    std::string otherCurve = der;
    otherCurve[22] = '\x22';  // the curve's last arc: secp384r1's prefix differs here
    std::string compressed = der;
    // The byte before the coordinates tells the point's form: 4 is uncompressed, 2 is compressed.
    compressed[26] = '\x02';
    // One bad entry refuses the whole list, even after a good key. The last four are proper
    // base64, so the decoded bytes alone must get them refused: one byte too many, one too few,
    // another curve, another point form.
    const std::string malformed[] = {
        key + " x",
        key.substr(1),
        EncodeBase64(der + std::string(1, '\0')),
        EncodeBase64(der.substr(0, 90)),
        EncodeBase64(otherCurve),
        EncodeBase64(compressed),
    };
    for (const std::string& value : malformed) EXPECT_FALSE(ParsePublicKeyList(value)) << value;
}

TEST(ParseUtcTime, ReadsOnlyCalendarTimesInTheOneForm) {
    using namespace std::chrono;
    EXPECT_EQ(ParseUtcTime("2026-12-20T19:34:05Z"), sys_days(2026y / December / 20) + 19h + 34min + 5s);
    EXPECT_EQ(ParseUtcTime("2024-02-29T23:59:59Z"), sys_days(2024y / February / 29) + 23h + 59min + 59s);
    EXPECT_EQ(ParseUtcTime("0000-01-01T00:00:00Z"), sys_days(0y / January / 1));
    // The form is fixed to the character: a small z, a fraction or an offset of +00:00 is refused
    // even where the instant is clear. Days are checked against the month and leap year, so
    // February 29 passes in 2024 and fails in 2025. A second of 60 is refused too.
    const char* malformed[] = {
        "",
        "2026-12-20T19:34:05",
        "2026-12-20T19:34:05z",
        "2026-12-20 19:34:05Z",
        "2026-12-20T19:34:05.0Z",
        "2026-12-20T19:34Z",
        "26-12-20T19:34:05Z",
        "2026-13-01T00:00:00Z",
        "2026-00-01T00:00:00Z",
        "2025-02-29T00:00:00Z",
        "2026-04-31T00:00:00Z",
        "2026-12-20T24:00:00Z",
        "2026-12-20T23:60:00Z",
        "2026-12-20T23:59:60Z",
        "2026-12-2+T19:34:05Z",
        " 2026-12-20T19:34:05Z",
        "2026-12-20T19:34:05+00:00",
    };
    for (const char* text : malformed) EXPECT_FALSE(ParseUtcTime(text)) << text;
}

TEST(FormatUtcTime, WritesWhatParseReads) {
    // The first time has one-digit values in every field after the year, so a missing leading zero
    // would show.
    for (const char* text : {"2026-01-02T03:04:05Z", "1999-12-31T23:59:59Z", "2024-02-29T00:00:00Z"}) {
        const auto time = ParseUtcTime(text);
        ASSERT_TRUE(time) << text;
        EXPECT_EQ(FormatUtcTime(*time), text);
    }
}

}  // namespace
}  // namespace velmora
