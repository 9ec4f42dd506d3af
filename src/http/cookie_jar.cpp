/*
 * Keeps the cookies servers set and builds the cookie text for a request. Store parses one line,
 * fills the gaps from the URL it came from, and adds, replaces or removes one entry of cookies_;
 * CookieLine filters that list without changing it. Both lower the host before matching and judge
 * expiry by the time the caller passes in.
 */
#include "http/cookie_jar.h"

#include "core/ascii_text.h"
#include "http/set_cookie.h"
#include "tls/host_address.h"

#include <algorithm>

namespace velmora {

namespace {

// host is domain or a name under it; an address only matches itself.
bool DomainMatches(const std::string& host, const std::string& domain) {
    if (host == domain) return true;
    // The dot before the suffix keeps "badexample.com" from matching "example.com".
    return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.' &&
           !IsIpAddress(host) && !IsIpAddress(domain);
}

// "/a" covers "/a" and "/a/b" but not "/ab".
bool PathMatches(const std::string& requestPath, const std::string& cookiePath) {
    if (!requestPath.starts_with(cookiePath)) return false;
    return requestPath.size() == cookiePath.size() || cookiePath.ends_with('/') ||
           requestPath[cookiePath.size()] == '/';
}

// The folder of the request path: "/a/b" gives "/a", "/a" gives "/".
std::string DefaultPath(const std::string& requestPath) {
    const auto lastSlash = requestPath.rfind('/');
    if (lastSlash == std::string::npos || lastSlash == 0) return "/";
    return requestPath.substr(0, lastSlash);
}

}  // namespace

void TCookieJar::Store(std::string_view setCookieLine, const TUrl& url, TClock::time_point now) {
    const auto parsed = ParseSetCookie(setCookieLine);
    if (!parsed) return;
    const std::string host = AsciiLower(url.host);
    // Starts as a cookie for this exact host; a Domain attribute widens it below.
    TCookie cookie{parsed->name, parsed->value, host, true, parsed->path.value_or(DefaultPath(url.path)),
                   std::nullopt, parsed->secure};
    if (parsed->domain) {
        // A host may name itself or a parent domain: "shop.example.com" can set a cookie for
        // "example.com", but not for "other.example.com".
        if (!DomainMatches(host, *parsed->domain)) return;
        cookie.domain = *parsed->domain;
        cookie.hostOnly = false;
    }
    // Max-Age wins over Expires. With neither, expiry stays empty and the cookie never counts as
    // expired.
    if (parsed->maxAge) {
        cookie.expiry = now + *parsed->maxAge;
    } else if (parsed->expires) {
        cookie.expiry = parsed->expires;
    }

    // Name, domain and path identify a cookie. hostOnly is not compared, so a cookie whose Domain
    // equals the host replaces the host-only one.
    const auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const TCookie& held) {
        return held.name == cookie.name && held.domain == cookie.domain && held.path == cookie.path;
    });
    // An expiry equal to now counts as expired, so a Max-Age of zero removes the held cookie.
    const bool expired = cookie.expiry && *cookie.expiry <= now;
    if (same == cookies_.end()) {
        if (!expired) cookies_.push_back(std::move(cookie));
    } else if (expired) {
        cookies_.erase(same);
    } else {
        *same = std::move(cookie);
    }
}

std::string TCookieJar::CookieLine(const TUrl& url, TClock::time_point now) const {
    const std::string host = AsciiLower(url.host);
    // Points into cookies_, which stays unchanged for the whole call.
    std::vector<const TCookie*> applicable;
    for (const auto& cookie : cookies_) {
        const bool hostMatches = cookie.hostOnly ? host == cookie.domain : DomainMatches(host, cookie.domain);
        if (hostMatches && PathMatches(url.path, cookie.path) && (!cookie.expiry || *cookie.expiry > now) &&
            (!cookie.secure || url.secure)) {
            applicable.push_back(&cookie);
        }
    }
    // Longer paths go first; the stable sort leaves equal lengths in the order they are held.
    std::stable_sort(applicable.begin(), applicable.end(),
                     [](const TCookie* a, const TCookie* b) { return a->path.size() > b->path.size(); });
    std::string line;
    for (const TCookie* cookie : applicable) {
        if (!line.empty()) line += "; ";
        line += cookie->name + "=" + cookie->value;
    }
    return line;
}

}  // namespace velmora
