#include "tls_peer_win.h"

#include "build_machine_win.h"

#include <windows.h>
#include <wincrypt.h>

#include <atomic>
#include <stdexcept>

namespace velmora::test {

namespace {

void StartTlsPeer(const std::string& arguments) {
    StartBuildMachineScript(VELMORA_TLS_PEER_SCRIPT, arguments);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string CertificateDer(const std::string& pem) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                              nullptr, nullptr)) {
        throw std::runtime_error("the test CA is not PEM");
    }
    std::string der(size, '\0');
    CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                         reinterpret_cast<BYTE*>(der.data()), &size, nullptr, nullptr);
    return der;
}

}  // namespace

TTestCertificates::TTestCertificates() : unixFolder_(UnixPath(folder_.Path())) {
    StartTlsPeer("certificates " + Quoted(unixFolder_));
    AwaitFile(folder_.Path() / "certificates.done", folder_.Path() / "tls_peer.log",
              [](const std::string&) { return true; });
    // The user's Root store in the registry: Wine's system store "Root" is a copy that keeps no
    // addition, and Wine adds to this one without asking.
    const std::string der = CertificateDer(ReadWholeFile(folder_.Path() / "ca.crt"));
    root_ = CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (!root_) throw std::runtime_error("cannot open the user's Root store");
    PCCERT_CONTEXT added = nullptr;
    if (!CertAddEncodedCertificateToStore(root_, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                          static_cast<DWORD>(der.size()), CERT_STORE_ADD_NEW, &added)) {
        const DWORD error = GetLastError();
        CertCloseStore(root_, 0);
        throw std::runtime_error("cannot trust the test CA (error " + std::to_string(error) + ")");
    }
    trusted_ = added;
    // Written to the registry now, where the chain engine reads it, not when the store closes.
    CertControlStore(root_, 0, CERT_STORE_CTRL_COMMIT, nullptr);
}

// The store stays open until the CA is gone: a removal from a closed store is not kept.
TTestCertificates::~TTestCertificates() {
    CertDeleteCertificateFromStore(static_cast<PCCERT_CONTEXT>(trusted_));
    CertControlStore(root_, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    CertCloseStore(root_, 0);
}

TTlsRelay::TTlsRelay(const TTestCertificates& certificates, const std::string& pem, const TLoopbackServer& backend)
    : folder_(certificates.UnixFolder()) {
    static std::atomic<int> relays{0};
    id_ = "relay" + std::to_string(++relays);
    StartTlsPeer("serve " + Quoted(folder_) + " " + Quoted(certificates.Pem(pem)) + " " +
                 std::to_string(backend.Port()) + " " + id_);
    // socat's log: "... N listening on AF=2 127.0.0.1:<port>".
    const std::string marker = "listening on AF=2 127.0.0.1:";
    const std::filesystem::path windowsFolder = "Z:" + folder_;
    const std::string log =
        AwaitFile(windowsFolder / (id_ + ".log"), windowsFolder / "tls_peer.log", [&](const std::string& text) {
            const auto at = text.find(marker);
            return at != std::string::npos && text.find('\n', at) != std::string::npos;
        });
    port_ = static_cast<std::uint16_t>(std::stoi(log.substr(log.find(marker) + marker.size())));
}

// Waits for the end, so that the folder is still there for it; a peer that cannot be stopped
// ends by its own time limit.
TTlsRelay::~TTlsRelay() {
    try {
        StartTlsPeer("stop " + Quoted(folder_) + " " + id_);
        const std::filesystem::path windowsFolder = "Z:" + folder_;
        AwaitFile(windowsFolder / (id_ + ".stopped"), windowsFolder / "tls_peer.log",
                  [](const std::string&) { return true; });
    } catch (const std::exception&) {
    }
}

std::string TTlsRelay::Url(const std::string& path, const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port_) + path;
}

}  // namespace velmora::test
