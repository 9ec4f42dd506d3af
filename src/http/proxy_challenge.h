// Answers a proxy's 407 with the system's own credentials (Negotiate, NTLM) where the build has
// them: proxy_challenge_win.cpp through SSPI; proxy_challenge_linux.cpp always gives up.
#pragma once

#include "http/proxy.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora {

// One handshake with one proxy, on one kept connection: made for each request that meets a 407.
class TProxyChallenge {
public:
    explicit TProxyChallenge(const TProxy& proxy);
    ~TProxyChallenge();
    TProxyChallenge(const TProxyChallenge&) = delete;
    TProxyChallenge& operator=(const TProxyChallenge&) = delete;

    // challenges: the Proxy-Authenticate values of the latest 407, in the order received. Answers
    // the next Proxy-Authorization value ("Negotiate ...", "NTLM ..."), or empty to give up, and
    // the 407 then fails the request.
    std::string Next(const std::vector<std::string>& challenges);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace velmora
