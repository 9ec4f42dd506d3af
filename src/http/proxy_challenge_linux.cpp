// The Linux build has no system credentials to offer a proxy: Basic from the proxy's address only.
#include "http/proxy_challenge.h"

namespace velmora {

struct TProxyChallenge::TImpl {};

TProxyChallenge::TProxyChallenge(const TProxy&) {}

TProxyChallenge::~TProxyChallenge() = default;

std::string TProxyChallenge::Next(const std::vector<std::string>&) {
    return {};
}

}  // namespace velmora
