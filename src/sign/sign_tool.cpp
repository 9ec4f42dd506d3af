/*
 * Runs the signing tool's four commands and turns their outcome into an exit code. RunSignTool
 * picks the command by the first argument; each command checks its argument count, then works on
 * files, throwing TUsageError for a command line that does not fit and TFailure for work that
 * fails. RunSignTool catches both, except that Verify itself catches the failures of its checks,
 * since a rejected descriptor is its result. Sign puts a trailer after the text it signs, and
 * Verify splits the two apart again.
 */
#include "sign/sign_tool.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/ascii_text.h"
#include "core/base64.h"
#include "core/failure.h"
#include "core/tagged_text.h"
#include "core/text_to_int.h"
#include "core/utc_time.h"
#include "signature/signed_descriptor.h"
#include "sign/descriptor_signing.h"
#include "sign/signing_key.h"
#include "sign/tool_system.h"

namespace velmora {

namespace {

constexpr const char* Usage =
    "Usage: velmora-sign keygen KEYFILE\n"
    "       velmora-sign pubkey KEYFILE\n"
    "       velmora-sign sign KEYFILE DESCRIPTOR [-o OUT] [--valid-days N] [--app-name NAME]\n"
    "       velmora-sign verify CONFIG DESCRIPTOR\n";

constexpr std::int32_t MaxValidDays = 36500;

// A command line that does not fit Usage.
struct TUsageError {};

std::chrono::sys_seconds Now() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string ConfigurationLine(const TSigningKey& key) {
    // Verify reads this same tag from its configuration file, so the line can be pasted there as
    // printed.
    return "<AppPublicKey>" + EncodeBase64(key.PublicKeyInfo()) + "</AppPublicKey>\n";
}

TSigningKey ReadKey(const std::string& path) {
    std::optional<TSigningKey> key = TSigningKey::FromPem(ReadWholeFile(path));
    if (!key) {
        throw TFailure("\"" + path +
                       "\" is not an unencrypted PKCS#8 ECDSA P-256 private key (as velmora-sign keygen or "
                       "openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 makes)");
    }
    return std::move(*key);
}

int Keygen(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 2) throw TUsageError{};
    const TSigningKey key = TSigningKey::Generate();
    // Written first, so a failed write prints no public key for a private key that was not kept.
    WriteNewPrivateFile(arguments[1], key.Pem());
    out << ConfigurationLine(key);
    return 0;
}

int Pubkey(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 2) throw TUsageError{};
    out << ConfigurationLine(ReadKey(arguments[1]));
    return 0;
}

int Sign(const std::vector<std::string>& arguments, std::ostream& err) {
    if (arguments.size() < 3) throw TUsageError{};
    // Without -o the signed text replaces the descriptor itself.
    std::string outPath = arguments[2];
    std::vector<TTagValue> tags;
    // Options come in pairs of name and value, so a trailing "-o" alone is a usage error.
    for (std::size_t i = 3; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) throw TUsageError{};
        const std::string& value = arguments[i + 1];
        if (arguments[i] == "-o") {
            outPath = value;
        } else if (arguments[i] == "--valid-days") {
            // Digits only, and at most a century, so the date keeps its four-digit year.
            const bool digits = !value.empty() && std::ranges::all_of(value, AsciiIsDigit);
            const std::optional<std::int32_t> days = digits ? TextToInt32(value) : std::nullopt;
            if (!days || *days < 1 || *days > MaxValidDays) {
                throw TFailure("--valid-days takes a whole number of days from 1 to 36500: " + value);
            }
            tags.push_back({"AppSignedUntil", FormatUtcTime(Now() + std::chrono::days(*days))});
        } else if (arguments[i] == "--app-name") {
            tags.push_back({"AppName", value});
        } else {
            throw TUsageError{};
        }
    }

    // Files are touched only after all options have passed, and the output is written last, so an
    // earlier failure leaves it as it was.
    const TSigningKey key = ReadKey(arguments[1]);
    const std::string prepared = PrepareForSigning(ReadWholeFile(arguments[2]), tags);
    const std::string webPage = GetValueFromTag("AppWebPage", prepared);
    if (!AsciiLower(webPage).starts_with("https://")) {
        err << "velmora-sign: warning: AppWebPage is not an https address: " << webPage << "\n";
    }
    // The signature covers prepared exactly; the trailer is no part of what is signed.
    WriteWholeFile(outPath, prepared + SignatureTrailer(prepared, EncodeBase64(key.Sign(prepared))));
    return 0;
}

// The checks the program makes, in its order, with the configuration's key and name.
int Verify(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 3) throw TUsageError{};
    const std::string config = ReadWholeFile(arguments[1]);
    const std::vector<std::string> keys = ConfiguredPublicKeys(GetValueFromTag("AppPublicKey", config));
    if (keys.empty()) throw TFailure("\"" + arguments[1] + "\" holds no AppPublicKey to verify with");
    const std::string body = ReadWholeFile(arguments[2]);
    try {
        const TSignatureTrailer signedParts = SignedParts(body);
        // The signature is checked before the date and name are read, so those come from text a
        // configured key has signed.
        VerifySignature(signedParts, keys);
        const std::string text = SignedText(signedParts.signedPart);
        CheckSignedUntil(text, Now());
        CheckSignedAppName(text, GetValueFromTag("AppName", config));
    } catch (const TFailure& failure) {
        // The reason goes to out as the command's answer; a configuration without a key, found
        // above, is reported on err instead, with the same exit code 1.
        out << failure.what() << "\n";
        return 1;
    }
    out << "valid\n";
    return 0;
}

}  // namespace

// Returns 0 for success, 1 for a failed run or a rejected descriptor, and 2 for a wrong command
// line, which also prints Usage.
int RunSignTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        const std::string command = arguments.empty() ? "" : arguments[0];
        if (command == "keygen") return Keygen(arguments, out);
        if (command == "pubkey") return Pubkey(arguments, out);
        if (command == "sign") return Sign(arguments, err);
        if (command == "verify") return Verify(arguments, out);
        throw TUsageError{};
    } catch (const TUsageError&) {
        err << Usage;
        return 2;
    } catch (const TFailure& failure) {
        err << "velmora-sign: " << failure.what() << "\n";
        return 1;
    }
}

}  // namespace velmora
