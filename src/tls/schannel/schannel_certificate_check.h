// The check of a server's certificate that Schannel leaves to us (manual validation): the chain
// to a trusted root without any error, then the SSL policy for the server's name or address.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include <optional>
#include <string>

namespace velmora {

// Why certificate (with the other certificates the server sent in its store) is refused for host,
// in OpenSSL's words where it has words for the case, so both builds read alike; nothing when it
// is accepted. wideHost is host in UTF-16.
std::optional<std::string> CertificateRefusal(PCCERT_CONTEXT certificate, const std::string& host,
                                              const std::wstring& wideHost);

}  // namespace velmora
