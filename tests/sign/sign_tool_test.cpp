// The maker's tool velmora-sign, its commands run in process: the descriptor's edits, and the round
// trips of keys and signatures with the program's check and with openssl's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/signature_trailer.h"
#include "sign/descriptor_signing.h"
#include "sign/sign_tool.h"
#include "signed_descriptors.h"
#include "temp_folder.h"
#include "update_files.h"
#ifndef _WIN32
#include "child_process.h"
#include "signature/openssl/openssl_signature.h"
#include "signature/signature_library.h"
#endif

namespace velmora {
namespace {

namespace fixture = test::signed_fixture;

TEST(PrepareForSigning, SetsTagsDropsTheOldTrailerAndEndsTheLine) {
    struct TCase {
        const char* label;
        std::string descriptor;
        std::vector<TTagValue> tags;
        std::string prepared;
    };
    const TCase cases[] = {
        {"added before the root's closing tag",
         "<U>\n  <A>1</A>\n</U>\n",
         {{"AppName", "Q"}, {"AppSignedUntil", "T"}},
         "<U>\n  <A>1</A>\n  <AppName>Q</AppName>\n  <AppSignedUntil>T</AppSignedUntil>\n</U>\n"},
        {"replaced where it is",
         "<U>\n<AppName>Old</AppName>\n</U>",
         {{"AppName", "New"}},
         "<U>\n<AppName>New</AppName>\n</U>\n"},
        {"CR LF kept", "<U>\r\n</U>", {{"AppName", "Q"}}, "<U>\r\n  <AppName>Q</AppName>\r\n</U>\r\n"},
        {"closing tag on the same line",
         "<U><A>1</A></U>",
         {{"AppName", "Q"}},
         "<U><A>1</A><AppName>Q</AppName></U>\n"},
        {"old trailer removed", "<U/>\n<!-- AppSignature: abc -->\n", {}, "<U/>\n"},
        {"an unfinished trailer is text", "<U/>\n<!-- AppSignature: abc", {}, "<U/>\n<!-- AppSignature: abc\n"},
    };
    for (const TCase& c : cases) EXPECT_EQ(PrepareForSigning(c.descriptor, c.tags), c.prepared) << c.label;
}

class SignTool : public testing::Test {
protected:
    // The tool's exit code; its output in out and err.
    int Run(const std::vector<std::string>& arguments) {
        std::ostringstream outStream, errStream;
        const int code = RunSignTool(arguments, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return code;
    }

    std::string File(const std::string& name) const { return folder.Folder() + name; }

    std::string Config(std::string_view publicKeys) const {
        std::string config = test::QuadernoConfig("1.1.0.3", "http://127.0.0.1/v.xml");
        config.insert(config.find("</VelmoraConfig>"),
                      "<AppPublicKey>" + std::string(publicKeys) + "</AppPublicKey>\r\n");
        return folder.Write("VelmoraConfig.xml", config);
    }

    test::TTempFolder folder;
    std::string out;
    std::string err;
};

TEST_F(SignTool, KeygenSignAndVerifyRoundTrip) {
    ASSERT_EQ(Run({"keygen", File("maker.pem")}), 0) << err;
    const std::string line = out;
    ASSERT_TRUE(line.starts_with("<AppPublicKey>MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE") &&
                line.ends_with("</AppPublicKey>\n"))
        << line;
    EXPECT_TRUE(test::ReadWholeFile(File("maker.pem")).starts_with("-----BEGIN PRIVATE KEY-----\n"));
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(File("maker.pem")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
    ASSERT_EQ(Run({"pubkey", File("maker.pem")}), 0);
    EXPECT_EQ(out, line);

    const std::string config = Config(line.substr(14, line.size() - 14 - 16));
    const std::string descriptor =
        folder.Write("version.xml", test::QuadernoDescriptor("1.2.0.0", "http://www.example.com/"));
    ASSERT_EQ(Run({"sign", File("maker.pem"), descriptor, "--valid-days", "30", "--app-name", "Quaderno"}), 0);
    EXPECT_EQ(err, "velmora-sign: warning: AppWebPage is not an https address: http://www.example.com/\n");
    // Signed again in place: one trailer still, the old one replaced.
    ASSERT_EQ(Run({"sign", File("maker.pem"), descriptor, "--app-name", "Quaderno"}), 0);
    const std::string signedText = test::ReadWholeFile(descriptor);
    EXPECT_EQ(signedText.find(SignatureMarker), signedText.rfind(SignatureMarker));
    EXPECT_NE(signedText.find("  <AppName>Quaderno</AppName>\n</Update>\n<!-- AppSignature: "), std::string::npos);
    EXPECT_NE(signedText.find("  <AppSignedUntil>20"), std::string::npos);
    EXPECT_EQ(Run({"verify", config, descriptor}), 0);
    EXPECT_EQ(out, "valid\n");

    ASSERT_EQ(Run({"sign", File("maker.pem"), descriptor, "-o", File("other.xml"), "--app-name", "Taccuino"}), 0);
    EXPECT_EQ(test::ReadWholeFile(descriptor), signedText);  // -o leaves the input as it was
    EXPECT_EQ(Run({"verify", config, File("other.xml")}), 1);
    EXPECT_EQ(out, "The update descriptor is for another application: Taccuino\n");

    std::string changed = signedText;
    changed[changed.find("1.2.0.0")] = '9';
    EXPECT_EQ(Run({"verify", config, folder.Write("changed.xml", changed)}), 1);
    EXPECT_EQ(out, "The update descriptor's signature is not valid\n");
}

// Keys and signatures of openssl's making work with the tool, and the tool's key with openssl.
TEST_F(SignTool, KeysAreOpensslsToo) {
    const std::string key = folder.Write("openssl.pem", fixture::PrivateKeyPemA);
    ASSERT_EQ(Run({"pubkey", key}), 0) << err;
    EXPECT_EQ(out, "<AppPublicKey>" + std::string(fixture::PublicKeyA) + "</AppPublicKey>\n");

    const std::string config = Config(fixture::PublicKeyA);
    EXPECT_EQ(Run({"verify", config, folder.Write("openssl-signed.xml", fixture::SignedNewer)}), 0);
    EXPECT_EQ(out, "valid\n");
    const std::string descriptor = folder.Write("version.xml", test::QuadernoDescriptor("1.2.0.0"));
    ASSERT_EQ(Run({"sign", key, descriptor}), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(Run({"verify", config, descriptor}), 0);
}

TEST_F(SignTool, RefusesWhatItCannotUse) {
    const std::string notKey = folder.Write("not-a-key.pem", "hello\n");
    const std::string p384 = folder.Write("p384.pem", fixture::PrivateKeyPemP384);
    const std::string existing = folder.Write("existing.pem", "keep me");
    const std::string descriptor = folder.Write("version.xml", test::QuadernoDescriptor("1.2.0.0"));
    const std::string noRoot = folder.Write("no-root.xml", "1.2.0.0");
    const std::string mine = folder.Write("mine.pem", fixture::PrivateKeyPemA);
    const std::string plain = folder.Write("plain.xml", test::QuadernoConfig("1.1.0.3", "http://x/"));
    const std::string wrongKey =
        "velmora-sign: \"%\" is not an unencrypted PKCS#8 ECDSA P-256 private key (as "
        "velmora-sign keygen or openssl genpkey -algorithm EC -pkeyopt "
        "ec_paramgen_curve:P-256 makes)\n";
    const auto named = [](std::string text, const std::string& path) { return text.replace(text.find('%'), 1, path); };
    struct TCase {
        std::vector<std::string> arguments;
        int code;
        std::string err;
    };
    const TCase cases[] = {
        {{"pubkey", notKey}, 1, named(wrongKey, notKey)},
        {{"pubkey", p384}, 1, named(wrongKey, p384)},
        {{"sign", p384, descriptor}, 1, named(wrongKey, p384)},
        {{"keygen", existing},
         1,
         "velmora-sign: \"" + existing + "\" exists already: a key file is never overwritten\n"},
        {{"sign", mine, descriptor, "--valid-days", "0"},
         1,
         "velmora-sign: --valid-days takes a whole number of days from 1 to 36500: 0\n"},
        {{"sign", mine, descriptor, "--valid-days", "0x10"},
         1,
         "velmora-sign: --valid-days takes a whole number of days from 1 to 36500: 0x10\n"},
        {{"sign", mine, noRoot, "--app-name", "Q"},
         1,
         "velmora-sign: The descriptor has no closing tag of its root element to add AppName before\n"},
        {{"verify", plain, descriptor}, 1, "velmora-sign: \"" + plain + "\" holds no AppPublicKey to verify with\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        EXPECT_EQ(Run(c.arguments), c.code);
        EXPECT_EQ(err, c.err);
    }
    EXPECT_EQ(test::ReadWholeFile(existing), "keep me");
    EXPECT_EQ(test::ReadWholeFile(descriptor), test::QuadernoDescriptor("1.2.0.0"));

    const std::string absent = (folder.Path() / "absent.pem").string();
    EXPECT_EQ(Run({"pubkey", absent}), 1);
    EXPECT_TRUE(err.starts_with("velmora-sign: Unable to read \"" + absent + "\": ")) << err;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"sign", mine}, {"frobnicate", mine}}) {
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_TRUE(err.starts_with("Usage: velmora-sign keygen KEYFILE\n")) << err;
    }
}

#ifndef _WIN32
// The tool's signature passes a standard verifier other than the program's: Python's cryptography.
TEST_F(SignTool, SignaturesVerifyWithAStandardVerifier) {
    ASSERT_EQ(Run({"keygen", File("maker.pem")}), 0);
    const std::string descriptor = folder.Write("version.xml", test::QuadernoDescriptor("1.2.0.0"));
    ASSERT_EQ(Run({"sign", File("maker.pem"), descriptor}), 0);
    const std::string script =
        "import base64, sys\n"
        "from cryptography.hazmat.primitives import hashes, serialization\n"
        "from cryptography.hazmat.primitives.asymmetric import ec, utils\n"
        "key = serialization.load_pem_private_key(open(sys.argv[1], 'rb').read(), None).public_key()\n"
        "body = open(sys.argv[2], 'rb').read()\n"
        "at = body.rindex(b'<!-- AppSignature: ')\n"
        "raw = base64.b64decode(body[at:].split()[2])\n"
        "r, s = int.from_bytes(raw[:32], 'big'), int.from_bytes(raw[32:], 'big')\n"
        "key.verify(utils.encode_dss_signature(r, s), body[:at], ec.ECDSA(hashes.SHA256()))\n"
        "print('verified')\n";
    EXPECT_EQ(
        test::RunForOutput({"python3", "-c", script, File("maker.pem"), descriptor}, {}, std::chrono::seconds(20)),
        "verified\n");
}
#endif

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
    // As the tool's own entry does.
    velmora::SetSignatureLoader(velmora::OpensslSignatureLibrary);
#endif
    return RUN_ALL_TESTS();
}
