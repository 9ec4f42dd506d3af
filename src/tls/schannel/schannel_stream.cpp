#include "tls/schannel/schannel_stream.h"

#include "core/failure.h"
#include "core/utf16_text.h"
#include "platform/sspi_functions.h"
#include "tls/host_address.h"
#include "tls/schannel/crypt32_functions.h"
#include "tls/schannel/schannel_certificate_check.h"
#include "tls/schannel/schannel_error.h"
#include "tls/tls_truncation.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/use_awaitable.hpp>

#define SECURITY_WIN32
#include <windows.h>
#include <schannel.h>
#include <security.h>

#include <cstring>
#include <vector>

namespace velmora {

namespace asio = boost::asio;
namespace beast = boost::beast;
using TErrorCode = boost::system::error_code;

namespace {

// Room read at a time: a whole TLS record (16 KiB of data with its framing) fits.
constexpr std::size_t ReadChunk = 17 * 1024;

// The first byte of a TLS record: its content type.
constexpr char ChangeCipherSpecRecord = 20;
constexpr char AlertRecord = 21;
constexpr char ApplicationDataRecord = 23;

constexpr DWORD WantedAttributes = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                                   ISC_REQ_STREAM | ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_MANUAL_CRED_VALIDATION;

// Whether bytes received from the server start as a TLS record does: a content type TLS knows
// (TLS 1.3 sends its handshake as application data) and protocol version 3.x.
bool LooksLikeTls(const char* bytes, std::size_t size) {
    if (size == 0) return true;
    if (bytes[0] < ChangeCipherSpecRecord || bytes[0] > ApplicationDataRecord) return false;
    return size < 2 || bytes[1] == 3;
}

// A token Schannel allocated, freed when done with.
struct TContextBuffer {
    void* data = nullptr;
    ~TContextBuffer() {
        if (data) Sspi().FreeContextBuffer(data);
    }
};

}  // namespace

class TSchannelCredentials {
public:
    TSchannelCredentials() {
        SCHANNEL_CRED cred{};
        cred.dwVersion = SCHANNEL_CRED_VERSION;
        // The certificate is checked by hand after the handshake (see schannel_certificate_check.h);
        // no client certificate is ever offered.
        cred.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS | SCH_USE_STRONG_CRYPTO;
        TimeStamp expiry;
        const SECURITY_STATUS status =
            Sspi().AcquireCredentialsHandleW(nullptr, const_cast<wchar_t*>(UNISP_NAME_W), SECPKG_CRED_OUTBOUND, nullptr,
                                             &cred, nullptr, nullptr, &handle_, &expiry);
        if (status != SEC_E_OK) throw TFailure("TLS set-up failed: " + SchannelError(status).message());
    }
    ~TSchannelCredentials() { Sspi().FreeCredentialsHandle(&handle_); }
    TSchannelCredentials(const TSchannelCredentials&) = delete;
    TSchannelCredentials& operator=(const TSchannelCredentials&) = delete;

    CredHandle* Handle() { return &handle_; }

private:
    CredHandle handle_{};
};

std::shared_ptr<TSchannelCredentials> MakeSchannelCredentials() {
    return std::make_shared<TSchannelCredentials>();
}

struct TSchannelStream::TSession {
    std::shared_ptr<TSchannelCredentials> credentials;
    CtxtHandle context{};
    bool hasContext = false;
    SecPkgContext_StreamSizes sizes{};
    // Bytes received and not yet decrypted; the first receivedSize of received.
    std::vector<char> received;
    std::size_t receivedSize = 0;
    // Decrypted bytes not yet read, from plaintextAt on.
    std::string plaintext;
    std::size_t plaintextAt = 0;
    // One encrypted record: header, data, trailer.
    std::vector<char> sending;
    std::size_t sendingSize = 0;
    bool closedByPeer = false;

    ~TSession() {
        if (hasContext) Sspi().DeleteSecurityContext(&context);
    }

    // Keeps only the last size bytes received: what Schannel left unused of them.
    void KeepLast(std::size_t size) {
        std::memmove(received.data(), received.data() + receivedSize - size, size);
        receivedSize = size;
    }

    // Keeps what a step left over (its SECBUFFER_EXTRA), else nothing.
    void KeepExtra(const SecBuffer& extra) { KeepLast(extra.BufferType == SECBUFFER_EXTRA ? extra.cbBuffer : 0); }
};

TSchannelStream::TSchannelStream(beast::tcp_stream tcp, std::shared_ptr<TSchannelCredentials> credentials)
    : tcp_(std::move(tcp)), session_(std::make_unique<TSession>()) {
    session_->credentials = std::move(credentials);
}

TSchannelStream::~TSchannelStream() = default;
TSchannelStream::TSchannelStream(TSchannelStream&&) noexcept = default;

asio::awaitable<TErrorCode> TSchannelStream::Handshake(const std::string& host) {
    TSession& session = *session_;
    const bool address = IsIpAddress(host);
    // An address with a zone (fe80::1%2) names no certificate entry: refused, as on Linux, rather
    // than checked without its zone.
    if (address) {
        const auto parsed = asio::ip::make_address(host);
        if (parsed.is_v6() && parsed.to_v6().scope_id() != 0) {
            throw TFailure("TLS set-up failed: the server's identity cannot be checked for " + host);
        }
    }
    std::wstring wideHost = WideFromUtf8(host);
    // An address is never sent as the server name (SNI takes host names only).
    wchar_t* target = address ? nullptr : wideHost.data();
    constexpr auto awaitable = asio::as_tuple(asio::use_awaitable);
    for (;;) {
        SecBuffer input[2] = {
            {static_cast<unsigned long>(session.receivedSize), SECBUFFER_TOKEN, session.received.data()},
            {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc inputDesc{SECBUFFER_VERSION, 2, input};
        SecBuffer output[1] = {{0, SECBUFFER_TOKEN, nullptr}};
        SecBufferDesc outputDesc{SECBUFFER_VERSION, 1, output};
        unsigned long attributes = 0;
        const SECURITY_STATUS status = Sspi().InitializeSecurityContextW(
            session.credentials->Handle(), session.hasContext ? &session.context : nullptr, target, WantedAttributes, 0,
            0, session.hasContext ? &inputDesc : nullptr, 0, &session.context, &outputDesc, &attributes, nullptr);
        const TContextBuffer token{output[0].pvBuffer};
        if (!session.hasContext && (status == SEC_I_CONTINUE_NEEDED || status == SEC_E_OK)) session.hasContext = true;
        if (status != SEC_E_INCOMPLETE_MESSAGE) session.KeepExtra(input[1]);
        if (output[0].cbBuffer > 0 && token.data) {
            const auto [error, sent] =
                co_await asio::async_write(tcp_, asio::buffer(token.data, output[0].cbBuffer), awaitable);
            if (error) co_return error;
        }
        if (status == SEC_E_OK) break;
        // The server asked for a client certificate: the handshake goes on without one.
        if (status == SEC_I_INCOMPLETE_CREDENTIALS) continue;
        if (status != SEC_I_CONTINUE_NEEDED && status != SEC_E_INCOMPLETE_MESSAGE) {
            co_return SchannelError(status);
        }
        // What was left over already holds the server's next message.
        if (status == SEC_I_CONTINUE_NEEDED && session.receivedSize > 0) continue;
        const auto [error, size] = co_await tcp_.async_read_some(ReceiveRoom(), awaitable);
        if (error) co_return ReceiveFailure(error);
        Received(size);
        // An answer that is not TLS at all (a plain HTTP server, say) could otherwise wait for more
        // bytes until the deadline; OpenSSL's words for it.
        if (!LooksLikeTls(session.received.data(), session.receivedSize)) throw TFailure("wrong version number");
    }

    const SECURITY_STATUS sized =
        Sspi().QueryContextAttributesW(&session.context, SECPKG_ATTR_STREAM_SIZES, &session.sizes);
    if (sized != SEC_E_OK) co_return SchannelError(sized);
    session.sending.resize(session.sizes.cbHeader + session.sizes.cbMaximumMessage + session.sizes.cbTrailer);

    PCCERT_CONTEXT certificate = nullptr;
    if (Sspi().QueryContextAttributesW(&session.context, SECPKG_ATTR_REMOTE_CERT_CONTEXT, &certificate) != SEC_E_OK ||
        !certificate) {
        throw TFailure("certificate verify failed: the server sent no certificate");
    }
    const std::optional<std::string> refusal = CertificateRefusal(certificate, host, wideHost);
    Crypt32().CertFreeCertificateContext(certificate);
    if (refusal) throw TFailure("certificate verify failed: " + *refusal);
    co_return TErrorCode();
}

bool TSchannelStream::HasUnreadBytes() const {
    return HasPlaintext() || session_->receivedSize > 0;
}

bool TSchannelStream::HasPlaintext() const {
    return session_->plaintextAt < session_->plaintext.size();
}

asio::const_buffer TSchannelStream::Plaintext() const {
    return asio::buffer(session_->plaintext.data() + session_->plaintextAt,
                        session_->plaintext.size() - session_->plaintextAt);
}

void TSchannelStream::ConsumePlaintext(std::size_t size) {
    session_->plaintextAt += size;
    if (session_->plaintextAt == session_->plaintext.size()) {
        session_->plaintext.clear();
        session_->plaintextAt = 0;
    }
}

TErrorCode TSchannelStream::DecryptReceived(bool& needMore) {
    TSession& session = *session_;
    needMore = false;
    // After the peer's close_notify the stream ends as a plain one does.
    if (session.closedByPeer) return asio::error::eof;
    if (session.receivedSize == 0) {
        needMore = true;
        return {};
    }
    SecBuffer buffers[4] = {{static_cast<unsigned long>(session.receivedSize), SECBUFFER_DATA, session.received.data()},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr},
                            {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
    const bool alert = session.received[0] == AlertRecord;
    const SECURITY_STATUS status = Sspi().DecryptMessage(&session.context, &desc, 0, nullptr);
    if (status == SEC_E_INCOMPLETE_MESSAGE) {
        needMore = true;
        return {};
    }
    if (status != SEC_E_OK && status != SEC_I_CONTEXT_EXPIRED && status != SEC_I_RENEGOTIATE) {
        return SchannelError(status);
    }
    // The decrypted bytes lie inside received: copied out before what is left over moves.
    std::size_t extra = 0;
    std::size_t decrypted = 0;
    for (const SecBuffer& buffer : buffers) {
        if (buffer.BufferType == SECBUFFER_DATA && buffer.cbBuffer > 0) {
            session.plaintext.append(static_cast<const char*>(buffer.pvBuffer), buffer.cbBuffer);
            decrypted += buffer.cbBuffer;
        }
        if (buffer.BufferType == SECBUFFER_EXTRA) extra = buffer.cbBuffer;
    }
    const bool progressed = decrypted > 0 || extra < session.receivedSize;
    session.KeepLast(extra);
    // Windows reports the peer's close_notify as SEC_I_CONTEXT_EXPIRED; Wine as an alert record
    // that decrypts to nothing (any other alert fails the call).
    if (status == SEC_I_CONTEXT_EXPIRED || (status == SEC_E_OK && alert && decrypted == 0)) session.closedByPeer = true;
    if (status == SEC_I_RENEGOTIATE) return SchannelError(status);
    // Nothing taken from what was received: the rest of the record is still to come.
    needMore = !progressed && !session.closedByPeer;
    return {};
}

asio::mutable_buffer TSchannelStream::ReceiveRoom() {
    TSession& session = *session_;
    if (session.received.size() < session.receivedSize + ReadChunk)
        session.received.resize(session.receivedSize + ReadChunk);
    return asio::buffer(session.received.data() + session.receivedSize, session.received.size() - session.receivedSize);
}

void TSchannelStream::Received(std::size_t size) {
    session_->receivedSize += size;
}

TErrorCode TSchannelStream::ReceiveFailure(const TErrorCode& error) const {
    return error == asio::error::eof ? TlsTruncationError() : error;
}

asio::mutable_buffer TSchannelStream::PlaintextRoom() {
    return asio::buffer(session_->sending.data() + session_->sizes.cbHeader, session_->sizes.cbMaximumMessage);
}

TErrorCode TSchannelStream::EncryptPlaintext(std::size_t size) {
    TSession& session = *session_;
    char* start = session.sending.data();
    const auto headerSize = session.sizes.cbHeader;
    SecBuffer buffers[4] = {{headerSize, SECBUFFER_STREAM_HEADER, start},
                            {static_cast<unsigned long>(size), SECBUFFER_DATA, start + headerSize},
                            {session.sizes.cbTrailer, SECBUFFER_STREAM_TRAILER, start + headerSize + size},
                            {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
    const SECURITY_STATUS status = Sspi().EncryptMessage(&session.context, 0, &desc, 0);
    if (status != SEC_E_OK) return SchannelError(status);
    session.sendingSize = buffers[0].cbBuffer + buffers[1].cbBuffer + buffers[2].cbBuffer;
    return {};
}

asio::const_buffer TSchannelStream::Sendable() const {
    return asio::buffer(session_->sending.data(), session_->sendingSize);
}

}  // namespace velmora
