// One Set-Cookie line read into its cookie and the attributes a jar needs.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct TSetCookie {
    std::string name;
    std::string value;
    std::optional<std::string> domain;  // lower case, without a leading dot
    std::optional<std::string> path;    // only when it starts with "/"
    std::optional<std::chrono::seconds> maxAge;
    std::optional<std::chrono::system_clock::time_point> expires;
    bool secure = false;
};

// Empty when the line has no "name=value" pair with a name. Unknown or malformed attributes are
// ignored, as a browser ignores them.
std::optional<TSetCookie> ParseSetCookie(std::string_view line);

// A cookie date in any of the forms servers send (RFC 1123, RFC 850, asctime and looser ones);
// empty when it names no valid date and time.
std::optional<std::chrono::system_clock::time_point> ParseCookieDate(std::string_view text);

}  // namespace velmora
