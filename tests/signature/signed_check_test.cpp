// The update check with AppPublicKey configured, against descriptors signed by openssl's keys
// (signed_descriptors.h, made without the program's code). Both builds run the same table.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/base64.h"
#include "sign/descriptor_signing.h"
#include "sign/signing_key.h"
#include "signed_descriptors.h"
#include "update_check_fixture.h"
#ifndef _WIN32
#include "built_signature.h"
#endif

namespace velmora {
namespace {

namespace fixture = test::signed_fixture;

class SignedCheck : public test::UpdateCheck {
protected:
    SignedCheck() {
#ifndef _WIN32
        test::UseBuiltSignatureModule();
#endif
        form.SetOpenUrl([this](const std::string& address) { opened.push_back(address); });
    }

    void WriteConfig(const std::string& publicKeys) const {
        std::string config = Config("1.1.0.3");
        config.insert(config.find("</VelmoraConfig>"), "  <AppPublicKey>" + publicKeys + "</AppPublicKey>\r\n");
        folder.Write("VelmoraConfig.xml", config);
    }

    std::vector<std::string> opened;
};

std::string Text(std::string_view bytes) {
    return std::string(bytes);
}

const std::string KeyA = Text(fixture::PublicKeyA);
const std::string KeyB = Text(fixture::PublicKeyB);
const std::string NotSigned = "The update descriptor is not signed";
const std::string NotValid = "The update descriptor's signature is not valid";

TEST_F(SignedCheck, DescriptorPassesOnlyWhenSignedByAConfiguredKey) {
    std::string changedByte = Text(fixture::SignedNewer);
    changedByte[changedByte.find("1.2.0.0") + 2] = '3';
    struct TCase {
        const char* label;
        std::string keys;
        std::string body;
        std::string failure;  // empty: the check passes and shows the window
    };
    const TCase cases[] = {
        {"valid and newer", KeyA, Text(fixture::SignedNewer), ""},
        {"blanks after the trailer", KeyA, Text(fixture::SignedNewer) + " \t\r\n", ""},
        {"the second of two keys", KeyB + " \r\n\t" + KeyA, Text(fixture::SignedNewer), ""},
        {"two signatures, the second good", KeyA, Text(fixture::SignedNewerTwoSignatures), ""},
        {"r or s with a leading zero byte", KeyA, Text(fixture::SignedNewerLeadingZero), ""},
        {"AppSignedUntil in the future", KeyA, Text(fixture::SignedUntilFuture), ""},
        {"AppName equal", KeyA, Text(fixture::SignedAppNameEqual), ""},
        {"no trailer", KeyA, Text(fixture::NewerBody), NotSigned},
        {"text after the trailer", KeyA, Text(fixture::SignedNewer) + "x", NotSigned},
        {"trailer not closed", KeyA, Text(fixture::NewerBody) + "<!-- AppSignature: " + Text(fixture::NewerSignature),
         NotSigned},
        {"trailer without a signature", KeyA, Text(fixture::NewerBody) + "<!-- AppSignature: -->", NotSigned},
        {"a byte of the signed part changed", KeyA, changedByte, NotValid},
        {"another key", KeyB, Text(fixture::SignedNewer), NotValid},
        {"signed by another key", KeyA, Text(fixture::SignedNewerByB), NotValid},
        {"signature not base64", KeyA, Text(fixture::NewerBody) + "<!-- AppSignature: !!!! -->", NotValid},
        {"signature of 63 bytes", KeyA,
         Text(fixture::NewerBody) + "<!-- AppSignature: " + Text(fixture::NewerSignature).substr(0, 84) + " -->",
         NotValid},
        {"a forged part after a good trailer", KeyA,
         Text(fixture::SignedNewer) + "<AppWebPage>https://attacker.example/</AppWebPage>\n<!-- AppSignature: " +
             Text(fixture::NewerSignature) + " -->\n",
         NotValid},
        {"AppSignedUntil past", KeyA, Text(fixture::SignedUntilPast),
         "The update descriptor expired on 2020-01-31T12:00:00Z"},
        {"AppSignedUntil malformed", KeyA, Text(fixture::SignedUntilMalformed),
         "The update descriptor's AppSignedUntil is not a UTC time of the form YYYY-MM-DDTHH:MM:SSZ"},
        {"AppName different", KeyA, Text(fixture::SignedAppNameOther),
         "The update descriptor is for another application: Taccuino"},
        {"signed part not UTF-8", KeyA, Text(fixture::SignedNotUtf8),
         "The update descriptor's signed part is not UTF-8 text"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        TApplication caseApplication([] { return test::MakeToolkitUnderTest(); });
        TMainForm caseForm(caseApplication, folder.Folder());
        server.AnswerAll(test::Answer200(c.body, "application/xml"));
        WriteConfig(c.keys);

        const std::string failure = test::FailureOf([&] { caseForm.FormCreate(); });

        EXPECT_EQ(failure, c.failure.empty() ? "(no failure)" : c.failure);
        EXPECT_EQ(caseForm.Visible(), c.failure.empty());
        if (c.failure.empty()) {
            EXPECT_EQ(caseForm.Lappversavail, "Nuova versione: 1.2.0.0");
        }
    }
}

TEST_F(SignedCheck, OnlyTheSignedTextIsKeptAndItsLinkOpens) {
    server.AnswerAll(test::Answer200(Text(fixture::SignedNewer), "application/xml"));
    WriteConfig(KeyA);

    form.FormCreate();
    form.LappwebpageClick();

    EXPECT_EQ(form.MemoHTML, fixture::NewerBody);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.com/quaderno/download"});
}

// The maker's tool signs as openssl does: its key and signature pass the same check.
TEST_F(SignedCheck, DescriptorSignedByTheMakersToolPasses) {
    const TSigningKey key = TSigningKey::Generate();
    const std::string prepared = PrepareForSigning(test::QuadernoDescriptor("1.2.0.0"), {{"AppName", "Quaderno"}});
    server.AnswerAll(
        test::Answer200(prepared + SignatureTrailer(prepared, EncodeBase64(key.Sign(prepared))), "text/xml"));
    WriteConfig(KeyB + " " + EncodeBase64(key.PublicKeyInfo()));

    form.FormCreate();

    EXPECT_EQ(form.MemoHTML, prepared);
    EXPECT_TRUE(form.Visible());
}

// The signed bytes' own byte-order mark is no part of the text.
TEST_F(SignedCheck, ALeadingByteOrderMarkIsLeftOut) {
    server.AnswerAll(test::Answer200(Text(fixture::SignedWithByteOrderMark), "application/xml"));
    WriteConfig(KeyA);

    form.FormCreate();

    EXPECT_EQ(form.MemoHTML, test::QuadernoDescriptor("1.2.0.0"));
    EXPECT_TRUE(form.Visible());
}

TEST_F(SignedCheck, SignedAndNotNewerEndsSilently) {
    server.AnswerAll(test::Answer200(Text(fixture::SignedNotNewer), "application/xml"));
    WriteConfig(KeyA);

    form.FormCreate();

    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(toolkitsMade, 0);
}

// The header is not signed: its charset must not change what the signed bytes say.
TEST_F(SignedCheck, SignedBytesAreUtf8WhateverTheContentType) {
    server.AnswerAll(test::Answer200(Text(fixture::SignedNonAsciiPage), "text/xml; charset=windows-1252"));
    WriteConfig(KeyA);

    form.FormCreate();
    form.LappwebpageClick();

    EXPECT_EQ(form.Lappwebpage, "Visita https://www.example.com/caff\xC3\xA8/scarica");
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.com/caff\xC3\xA8/scarica"});
}

TEST_F(SignedCheck, WithoutAKeyATrailerIsTextLikeAnyOther) {
    for (const std::string keys : {"", " \t\r\n"}) {
        TApplication caseApplication([] { return test::MakeToolkitUnderTest(); });
        TMainForm caseForm(caseApplication, folder.Folder());
        server.AnswerAll(test::Answer200(Text(fixture::SignedNewerByB), "application/xml"));
        WriteConfig(keys);

        caseForm.FormCreate();

        EXPECT_EQ(caseForm.MemoHTML, fixture::SignedNewerByB);
        EXPECT_TRUE(caseForm.Visible());
    }
}

TEST_F(SignedCheck, MalformedKeyFailsBeforeAnyRequest) {
#ifndef _WIN32
    std::string offCurve = KeyA;
    offCurve[offCurve.size() - 4] = offCurve[offCurve.size() - 4] == 'A' ? 'B' : 'A';
#endif
    const std::string cases[] = {
        "not-base64!",
        KeyA.substr(0, KeyA.size() - 4),
        Text(fixture::PublicKeyEd25519),
        Text(fixture::PublicKeyP384),
        KeyA + " " + Text(fixture::PublicKeyP384),
#ifndef _WIN32
        // Wine's CNG imports a point off the curve (its signatures then never verify).
        offCurve,
#endif
    };
    server.AnswerAll(test::Answer200(Text(fixture::SignedNewer), "application/xml"));
    for (const std::string& keys : cases) {
        SCOPED_TRACE(keys);
        TApplication caseApplication([] { return test::MakeToolkitUnderTest(); });
        TMainForm caseForm(caseApplication, folder.Folder());
        WriteConfig(keys);

        EXPECT_EQ(test::FailureOf([&] { caseForm.FormCreate(); }),
                  "VelmoraConfig.xml: AppPublicKey holds a key that is not an ECDSA P-256 public key");
    }
    EXPECT_EQ(server.Connections(), 0U);
}

// A hostile trailer: the body bound filled with signatures of the right size under two keys. Only
// the first few are tried, each against one digest per key, so this ends at once.
TEST_F(SignedCheck, ThousandsOfSignaturesEndWithinTheBound) {
    std::string body = std::string(256 * 1024, ' ') + Text(fixture::NewerBody) + "<!-- AppSignature:";
    const std::string other = " " + Text(fixture::NewerSignature);
    while (body.size() + other.size() + 4 < 1024 * 1024) body += other;
    body += " -->";
    server.AnswerAll(test::Answer200(body, "application/xml"));
    WriteConfig(KeyA + " " + KeyB);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FailureOfCheck(), NotValid);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(SignedCheck, HttpFailuresComeFirst) {
    server.AnswerAll("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    WriteConfig(KeyA);

    EXPECT_EQ(FailureOfCheck(), "HTTP/1.1 404 Not Found");
}

}  // namespace
}  // namespace velmora
