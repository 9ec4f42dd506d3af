// The cookies a client holds in memory for its life, and the Cookie line they give a request.
#pragma once

#include "http/url.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TCookieJar {
public:
    using TClock = std::chrono::system_clock;

    // Keeps the cookie of a Set-Cookie line received from url, replacing one of the same name,
    // domain and path; an expired one removes it. A line naming a domain that url's host is not
    // in is ignored.
    void Store(std::string_view setCookieLine, const TUrl& url, TClock::time_point now = TClock::now());

    // The applicable cookies as name=value pairs joined by "; ", longer paths first; empty when
    // none applies.
    std::string CookieLine(const TUrl& url, TClock::time_point now = TClock::now()) const;

private:
    struct TCookie {
        std::string name;
        std::string value;
        std::string domain;
        bool hostOnly = true;
        std::string path;
        std::optional<TClock::time_point> expiry;
        bool secure = false;
    };
    std::vector<TCookie> cookies_;  // in order of creation
};

}  // namespace velmora
