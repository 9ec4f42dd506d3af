// A proxy's Negotiate or NTLM challenge answered as the logged-on user, through SSPI: each call
// takes the proxy's latest token and gives the package's next one, for as many rounds as the
// package asks for and no more.
#include "http/proxy_challenge.h"

#include "core/ascii_text.h"
#include "core/base64.h"
#include "core/utf16_text.h"
#include "platform/sspi_functions.h"

#define SECURITY_WIN32
#include <windows.h>
#include <security.h>

#include <optional>

namespace velmora {

namespace {

// A challenge as a proxy sends it: its scheme and the token after it, if any.
struct TAuthChallenge {
    std::string scheme;
    std::string token;
};

// The challenges of the header values, in order; a value may list several, ','-separated.
std::vector<TAuthChallenge> ChallengesOf(const std::vector<std::string>& values) {
    std::vector<TAuthChallenge> challenges;
    for (const std::string& value : values) {
        std::string_view rest = value;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            const std::vector<std::string_view> words = BlankSeparated(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
            if (words.empty()) continue;
            challenges.push_back({std::string(words[0]), words.size() > 1 ? std::string(words[1]) : std::string()});
        }
    }
    return challenges;
}

std::optional<TAuthChallenge> ChallengeFor(const std::vector<TAuthChallenge>& challenges, std::string_view scheme) {
    for (const TAuthChallenge& challenge : challenges) {
        if (AsciiEqualIgnoringCase(challenge.scheme, scheme)) return challenge;
    }
    return std::nullopt;
}

// A token the package allocated, freed when done with.
struct TContextBuffer {
    void* data = nullptr;
    ~TContextBuffer() {
        if (data) Sspi().FreeContextBuffer(data);
    }
};

}  // namespace

struct TProxyChallenge::TImpl {
    explicit TImpl(const TProxy& proxy) : target(WideFromUtf8("HTTP/" + proxy.Host)) {}
    ~TImpl() { Reset(); }

    void Reset() {
        if (hasContext) Sspi().DeleteSecurityContext(&context);
        if (hasCredentials) Sspi().FreeCredentialsHandle(&credentials);
        hasContext = hasCredentials = false;
    }

    // The logged-on user's credentials for the package of chosen, and its first token; empty, and
    // nothing kept, when the package cannot start.
    std::string Start(const std::string& chosen) {
        std::wstring package = WideFromUtf8(chosen);
        TimeStamp expiry;
        if (Sspi().AcquireCredentialsHandleW(nullptr, package.data(), SECPKG_CRED_OUTBOUND, nullptr, nullptr, nullptr,
                                             nullptr, &credentials, &expiry) != SEC_E_OK) {
            return {};
        }
        hasCredentials = true;
        scheme = chosen;
        std::string token = Step(nullptr);
        if (token.empty()) {
            Reset();
            scheme.clear();
        }
        return token;
    }

    // The package's next token after the proxy's input (none for the first); empty when it fails.
    std::string Step(const std::string* inputToken) {
        std::string inputBytes = inputToken ? *inputToken : std::string();
        SecBuffer inBuffer{static_cast<unsigned long>(inputBytes.size()), SECBUFFER_TOKEN, inputBytes.data()};
        SecBufferDesc input{SECBUFFER_VERSION, 1, &inBuffer};
        SecBuffer outBuffer{0, SECBUFFER_TOKEN, nullptr};
        SecBufferDesc output{SECBUFFER_VERSION, 1, &outBuffer};
        unsigned long attributes = 0;
        TimeStamp expiry;
        SECURITY_STATUS status = Sspi().InitializeSecurityContextW(
            &credentials, hasContext ? &context : nullptr, target.data(), ISC_REQ_ALLOCATE_MEMORY, 0,
            SECURITY_NATIVE_DREP, inputToken ? &input : nullptr, 0, &context, &output, &attributes, &expiry);
        const TContextBuffer token{outBuffer.pvBuffer};
        if (status == SEC_E_OK || status == SEC_I_CONTINUE_NEEDED || status == SEC_I_COMPLETE_NEEDED ||
            status == SEC_I_COMPLETE_AND_CONTINUE) {
            hasContext = true;
        }
        if (status == SEC_I_COMPLETE_NEEDED || status == SEC_I_COMPLETE_AND_CONTINUE) {
            if (Sspi().CompleteAuthToken(&context, &output) != SEC_E_OK) return {};
            status = status == SEC_I_COMPLETE_NEEDED ? SEC_E_OK : SEC_I_CONTINUE_NEEDED;
        }
        if (status != SEC_E_OK && status != SEC_I_CONTINUE_NEEDED) return {};
        finished = status == SEC_E_OK;
        if (outBuffer.cbBuffer == 0 || outBuffer.pvBuffer == nullptr) return {};
        return scheme + " " +
               EncodeBase64(std::string_view(static_cast<const char*>(outBuffer.pvBuffer), outBuffer.cbBuffer));
    }

    // The service principal of the proxy, for Kerberos.
    std::wstring target;
    std::string scheme;  // "Negotiate" or "NTLM" once one has given its first token
    CredHandle credentials{};
    bool hasCredentials = false;
    CtxtHandle context{};
    bool hasContext = false;
    // The package's last token was sent: a further challenge is a refusal.
    bool finished = false;
};

TProxyChallenge::TProxyChallenge(const TProxy& proxy) : impl_(std::make_unique<TImpl>(proxy)) {}

TProxyChallenge::~TProxyChallenge() = default;

std::string TProxyChallenge::Next(const std::vector<std::string>& challenges) {
    TImpl& d = *impl_;
    const std::vector<TAuthChallenge> offered = ChallengesOf(challenges);
    if (d.scheme.empty()) {
        // Negotiate (Kerberos where the domain has it) before plain NTLM; the next one offered
        // where a package cannot start, as for a user without a Kerberos ticket.
        for (const char* scheme : {"Negotiate", "NTLM"}) {
            if (!ChallengeFor(offered, scheme)) continue;
            std::string token = d.Start(scheme);
            if (!token.empty()) return token;
        }
        return {};
    }
    if (d.finished) return {};
    // The proxy's answer to our token; without one it refused it.
    const std::optional<TAuthChallenge> answer = ChallengeFor(offered, d.scheme);
    if (!answer || answer->token.empty()) return {};
    const std::optional<std::string> decoded = DecodeBase64(answer->token);
    if (!decoded) return {};
    return d.Step(&*decoded);
}

}  // namespace velmora
