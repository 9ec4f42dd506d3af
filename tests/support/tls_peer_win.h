// A real TLS server for the Windows build's tests: socat (OpenSSL) on the build machine, started
// from under Wine, relaying one connection in the clear to a TLoopbackServer, which records and
// answers as usual; its certificates come from a test CA made for each test process.
#pragma once

#include "loopback_server.h"
#include "temp_folder.h"

#include <cstdint>
#include <string>

namespace velmora::test {

// The certificates tls_peer.sh makes, in a fresh folder; while alive their CA is trusted (in the
// user's Root store of the Wine prefix).
class TTestCertificates {
public:
    TTestCertificates();
    ~TTestCertificates();
    TTestCertificates(const TTestCertificates&) = delete;
    TTestCertificates& operator=(const TTestCertificates&) = delete;

    // The build machine's path of the folder, and of a server's PEM in it: "address" (IP 127.0.0.1),
    // "named" (DNS localhost), "other-name" (DNS updates.example.com), "self-signed" (IP
    // 127.0.0.1), "by-intermediate" (IP 127.0.0.1, issued by an intermediate it leaves out),
    // "with-intermediate" (the same with its intermediate).
    const std::string& UnixFolder() const { return unixFolder_; }
    std::string Pem(const std::string& name) const { return unixFolder_ + "/" + name + ".pem"; }

private:
    TTempFolder folder_;
    std::string unixFolder_;
    void* root_ = nullptr;           // HCERTSTORE
    const void* trusted_ = nullptr;  // PCCERT_CONTEXT
};

// Accepts one TLS connection on 127.0.0.1, presenting the named PEM of certificates, and relays it
// to backend; ends with that connection.
class TTlsRelay {
public:
    TTlsRelay(const TTestCertificates& certificates, const std::string& pem, const TLoopbackServer& backend);
    ~TTlsRelay();
    TTlsRelay(const TTlsRelay&) = delete;
    TTlsRelay& operator=(const TTlsRelay&) = delete;

    std::uint16_t Port() const { return port_; }
    // "https://<host>:<port>" + path.
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const;

private:
    std::string folder_;
    std::string id_;
    std::uint16_t port_ = 0;
};

}  // namespace velmora::test
