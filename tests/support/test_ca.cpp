/*
 * Builds a small certificate authority in memory with OpenSSL and, for a scope, points
 * SSL_CERT_FILE at a file holding a given PEM. Each certificate takes the same path:
 * NewCertificate fills the common fields, the caller sets issuer and extensions, and X509_sign
 * comes last because the signature covers them all. The CA's key signs both its own certificate
 * and those from IssueServer, which is what links them into a chain.
 */
#include "test_ca.h"

#include <boost/asio/ip/address.hpp>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace velmora::test {

namespace {

// These deleters let unique_ptr own OpenSSL's handles, so they are released when Check throws
// halfway.
struct TKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct TCertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct TBioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;
using TCert = std::unique_ptr<X509, TCertFree>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test CA: ") + what);
}

TKey NewKey() {
    TKey key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// Takes value in OpenSSL's configuration syntax. The context supplies the certificates from which
// values such as "hash" and "keyid:always" are worked out, so the subject's public key must be set
// before.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// A certificate for subjectKey named commonName, valid from an hour ago for a day; its issuer
// fields are set by the caller.
TCert NewCertificate(EVP_PKEY* subjectKey, const std::string& commonName, long serial) {
    TCert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Both offsets are seconds from now: the start lies 3600 back, the end 86400 ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    return cert;
}

std::string CertPem(X509* cert) {
    std::unique_ptr<BIO, TBioFree> bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_X509(bio.get(), cert) == 1, "certificate PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // data points into the BIO's own buffer, without a terminator, so it is copied by size before
    // the BIO goes.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string KeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, TBioFree> bio(BIO_new(BIO_s_mem()));
    // No cipher and no passphrase: the key is written unencrypted.
    Check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

struct TTestCa::TImpl {
    TKey key;
    TCert cert;
    // Serial 1 is the CA's own; an issuer must not repeat one. Mutable because IssueServer is
    // const.
    mutable long nextSerial = 2;
};

TTestCa::TTestCa() : impl_(std::make_unique<TImpl>()) {
    impl_->key = NewKey();
    impl_->cert = NewCertificate(impl_->key.get(), "Velmora Test CA", 1);
    X509* cert = impl_->cert.get();
    // Issuer and subject are the same name, as a self-signed root requires.
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    AddExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // IssueServer's authority key identifier is taken from this one; "keyid:always" fails if the
    // issuer has none.
    AddExtension(cert, cert, NID_subject_key_identifier, "hash");
    Check(X509_sign(cert, impl_->key.get(), EVP_sha256()) > 0, "CA signature");
}

// Defaulted here because unique_ptr needs the complete TImpl to delete it.
TTestCa::~TTestCa() = default;

std::string TTestCa::CertificatePem() const {
    return CertPem(impl_->cert.get());
}

TTlsIdentity TTestCa::IssueServer(const std::vector<std::string>& names) const {
    Check(!names.empty(), "a server certificate needs a name");
    TKey key = NewKey();
    TCert cert = NewCertificate(key.get(), names.front(), impl_->nextSerial++);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(impl_->cert.get()));
    std::string altNames;
    for (const auto& name : names) {
        boost::system::error_code notAnAddress;
        boost::asio::ip::make_address(name, notAnAddress);
        altNames += (altNames.empty() ? "" : ",") + std::string(notAnAddress ? "DNS:" : "IP:") + name;
    }
    AddExtension(cert.get(), impl_->cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), impl_->cert.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(cert.get(), impl_->cert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(cert.get(), impl_->cert.get(), NID_subject_alt_name, altNames);
    AddExtension(cert.get(), impl_->cert.get(), NID_authority_key_identifier, "keyid:always");
    // Signed with the CA's key, not the server's new one, which is only returned.
    Check(X509_sign(cert.get(), impl_->key.get(), EVP_sha256()) > 0, "server signature");
    return {CertPem(cert.get()), KeyPem(key.get())};
}

TTrustScope::TTrustScope(const std::string& pem) {
    char path[] = "/tmp/velmora-test-ca-XXXXXX";
    // mkstemp fills in the X's and creates the file, so the name is taken; the stream below
    // reopens it by path.
    const int fd = mkstemp(path);
    Check(fd >= 0, "temporary file");
    close(fd);
    path_ = path;
    std::ofstream(path_, std::ios::binary) << pem;
    // Copied before setenv, which may invalidate the pointer. Unset stays distinct from empty, so
    // the destructor knows whether to restore or unset. The variable is process-wide, so nested
    // scopes must end in reverse order.
    if (const char* old = std::getenv("SSL_CERT_FILE")) previous_ = old;
    setenv("SSL_CERT_FILE", path_.c_str(), 1);
}

TTrustScope::~TTrustScope() {
    if (previous_) {
        setenv("SSL_CERT_FILE", previous_->c_str(), 1);
    } else {
        unsetenv("SSL_CERT_FILE");
    }
    std::remove(path_.c_str());
}

}  // namespace velmora::test
