// Until SSPI answers Negotiate and NTLM here, the Windows build gives up as the Linux one does.
#include "net/proxy_challenge.h"

namespace velmora {

struct TProxyChallenge::TImpl {};

TProxyChallenge::TProxyChallenge(const TProxy&) {}

TProxyChallenge::~TProxyChallenge() = default;

std::string TProxyChallenge::Next(const std::vector<std::string>&) {
    return {};
}

}  // namespace velmora
