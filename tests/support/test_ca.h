// A certificate authority made on the spot for TLS tests, and a scope in which OpenSSL trusts it
// (through SSL_CERT_FILE) instead of the system's store.
#pragma once

#include "loopback_server.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class TTestCa {
public:
    // A fresh P-256 key and a self-signed CA certificate valid from an hour ago for a day.
    TTestCa();
    ~TTestCa();
    TTestCa(const TTestCa&) = delete;
    TTestCa& operator=(const TTestCa&) = delete;

    std::string CertificatePem() const;

    // A server identity signed by this CA for the given names: host names become DNS entries,
    // IP addresses ("127.0.0.1", "::1") IP entries of the subject alternative name.
    TTlsIdentity IssueServer(const std::vector<std::string>& names) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

// While alive, SSL_CERT_FILE names a temporary file holding only pem; the old value and the file
// are restored and removed on destruction.
class TTrustScope {
public:
    explicit TTrustScope(const std::string& pem);
    ~TTrustScope();
    TTrustScope(const TTrustScope&) = delete;
    TTrustScope& operator=(const TTrustScope&) = delete;

private:
    std::string path_;
    std::optional<std::string> previous_;
};

}  // namespace velmora::test
