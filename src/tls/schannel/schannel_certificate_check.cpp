#include "tls/schannel/schannel_certificate_check.h"

#include "tls/host_address.h"
#include "tls/schannel/crypt32_functions.h"

#include <boost/asio/ip/address.hpp>

// For SECURITY_FLAG_IGNORE_CERT_CN_INVALID, the SSL policy's flag to leave the name out.
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace velmora {

namespace {

struct TChainFree {
    void operator()(PCCERT_CHAIN_CONTEXT chain) const { Crypt32().CertFreeCertificateChain(chain); }
};
using TChain = std::unique_ptr<const CERT_CHAIN_CONTEXT, TChainFree>;

std::string WithCode(const char* text, unsigned long code) {
    char line[160];
    std::snprintf(line, sizeof line, "%s (0x%08lX)", text, code);
    return line;
}

// The first of the chain's certificates that is out of its validity period says which side it is on.
std::string TimeRefusal(const CERT_SIMPLE_CHAIN& chain) {
    for (DWORD i = 0; i < chain.cElement; ++i) {
        const LONG side = Crypt32().CertVerifyTimeValidity(nullptr, chain.rgpElement[i]->pCertContext->pCertInfo);
        if (side < 0) return "certificate is not yet valid";
        if (side > 0) return "certificate has expired";
    }
    return "certificate has expired";
}

std::string ChainRefusal(const CERT_CHAIN_CONTEXT& chain) {
    const DWORD status = chain.TrustStatus.dwErrorStatus;
    const CERT_SIMPLE_CHAIN& simple = *chain.rgpChain[0];
    // The issuer of the last certificate reached is neither sent by the server nor in a store.
    if (status & CERT_TRUST_IS_PARTIAL_CHAIN) return "unable to get local issuer certificate";
    if (status & CERT_TRUST_IS_UNTRUSTED_ROOT) {
        return simple.cElement == 1 ? "self-signed certificate" : "self-signed certificate in certificate chain";
    }
    if (status & CERT_TRUST_IS_NOT_TIME_VALID) return TimeRefusal(simple);
    if (status & CERT_TRUST_IS_REVOKED) return "certificate revoked";
    if (status & CERT_TRUST_IS_NOT_SIGNATURE_VALID) return "certificate signature failure";
    if (status & CERT_TRUST_IS_NOT_VALID_FOR_USAGE) return "unsuitable certificate purpose";
    if (status & CERT_TRUST_INVALID_BASIC_CONSTRAINTS) return "invalid CA certificate";
    return WithCode("the certificate chain is not trusted: trust status", status);
}

std::string PolicyRefusal(DWORD error, bool address) {
    switch (error) {
        case static_cast<DWORD>(CERT_E_CN_NO_MATCH):
            return address ? "IP address mismatch" : "hostname mismatch";
        case static_cast<DWORD>(CERT_E_EXPIRED):
            return "certificate has expired";
        case static_cast<DWORD>(CERT_E_UNTRUSTEDROOT):
            return "self-signed certificate in certificate chain";
        case static_cast<DWORD>(CERT_E_CHAINING):
            return "unable to get local issuer certificate";
        case static_cast<DWORD>(CERT_E_WRONG_USAGE):
            return "unsuitable certificate purpose";
        case static_cast<DWORD>(CERT_E_REVOKED):
            return "certificate revoked";
        case static_cast<DWORD>(TRUST_E_CERT_SIGNATURE):
            return "certificate signature failure";
        default:
            return WithCode("the SSL policy refused the certificate", error);
    }
}

// Whether the certificate names address among its subject alternative names, as OpenSSL checks
// an address: only IP entries count, never a DNS entry or the common name.
bool NamesAddress(PCCERT_CONTEXT certificate, const boost::asio::ip::address& address) {
    const CERT_INFO& info = *certificate->pCertInfo;
    const CERT_EXTENSION* extension =
        Crypt32().CertFindExtension(szOID_SUBJECT_ALT_NAME2, info.cExtension, info.rgExtension);
    if (!extension) return false;
    CERT_ALT_NAME_INFO* names = nullptr;
    DWORD size = 0;
    if (!Crypt32().CryptDecodeObjectEx(X509_ASN_ENCODING, X509_ALTERNATE_NAME, extension->Value.pbData,
                                       extension->Value.cbData, CRYPT_DECODE_ALLOC_FLAG, nullptr, &names, &size)) {
        return false;
    }
    std::vector<unsigned char> wanted;
    if (address.is_v4()) {
        const auto bytes = address.to_v4().to_bytes();
        wanted.assign(bytes.begin(), bytes.end());
    } else {
        const auto bytes = address.to_v6().to_bytes();
        wanted.assign(bytes.begin(), bytes.end());
    }
    const bool named =
        std::any_of(names->rgAltEntry, names->rgAltEntry + names->cAltEntry, [&](const CERT_ALT_NAME_ENTRY& entry) {
            return entry.dwAltNameChoice == CERT_ALT_NAME_IP_ADDRESS &&
                   std::equal(wanted.begin(), wanted.end(), entry.IPAddress.pbData,
                              entry.IPAddress.pbData + entry.IPAddress.cbData);
        });
    LocalFree(names);
    return named;
}

}  // namespace

std::optional<std::string> CertificateRefusal(PCCERT_CONTEXT certificate, const std::string& host,
                                              const std::wstring& wideHost) {
    // The chain is built from the certificates the server sent (its store) and the system's stores,
    // for a server's use; nothing the server sent is trusted by itself.
    LPSTR serverUse[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH)};
    CERT_CHAIN_PARA chainPara{};
    chainPara.cbSize = sizeof chainPara;
    chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
    chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = serverUse;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    if (!Crypt32().CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore, &chainPara, 0,
                                           nullptr, &built)) {
        return WithCode("the certificate chain cannot be built: error", GetLastError());
    }
    const TChain chain(built);
    // Every error counts, a partial chain too: Wine's Schannel and its SSL policy let some through.
    if (chain->TrustStatus.dwErrorStatus != CERT_TRUST_NO_ERROR) return ChainRefusal(*chain);

    // An address is checked below, by its bytes: the policy compares names as text.
    const bool address = IsIpAddress(host);
    SSL_EXTRA_CERT_CHAIN_POLICY_PARA sslPara{};
    sslPara.cbSize = sizeof sslPara;
    sslPara.dwAuthType = AUTHTYPE_SERVER;
    sslPara.fdwChecks = address ? SECURITY_FLAG_IGNORE_CERT_CN_INVALID : 0;
    sslPara.pwszServerName = address ? nullptr : const_cast<wchar_t*>(wideHost.c_str());
    CERT_CHAIN_POLICY_PARA policyPara{};
    policyPara.cbSize = sizeof policyPara;
    policyPara.pvExtraPolicyPara = &sslPara;
    CERT_CHAIN_POLICY_STATUS policyStatus{};
    policyStatus.cbSize = sizeof policyStatus;
    if (!Crypt32().CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain.get(), &policyPara, &policyStatus)) {
        return WithCode("the SSL policy cannot be checked: error", GetLastError());
    }
    if (policyStatus.dwError != 0) return PolicyRefusal(policyStatus.dwError, address);
    if (address && !NamesAddress(certificate, boost::asio::ip::make_address(host))) return "IP address mismatch";
    return std::nullopt;
}

}  // namespace velmora
