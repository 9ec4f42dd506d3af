#include "http/proxy_address.h"

#include "core/ascii_text.h"
#include "core/failure.h"
#include "core/text_to_port.h"

#include <boost/asio/ip/address_v6.hpp>

#include <algorithm>
#include <charconv>
#include <optional>

namespace velmora {

namespace {

constexpr std::uint16_t DefaultProxyPort = 1080;

// A proxy address's parts: its scheme, its user part ("user:password") and its host and port.
struct TAuthority {
    std::string_view scheme;  // empty when the value has none
    std::string_view userInfo;
    std::string_view hostPort;
};

// Where the part after "scheme://" begins; 0 when the value starts with no scheme (a "://" after
// other characters, as in "bob:pw@host/x://", is no scheme's).
std::size_t AfterScheme(std::string_view value) {
    const auto schemeEnd = value.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 || !AsciiIsLetter(value.front())) return 0;
    const auto isSchemeChar = [](char c) {
        return AsciiIsLetter(c) || AsciiIsDigit(c) || c == '+' || c == '-' || c == '.';
    };
    return std::ranges::all_of(value.substr(0, schemeEnd), isSchemeChar) ? schemeEnd + 3 : 0;
}

TAuthority SplitAuthority(std::string_view value) {
    TAuthority parts;
    const std::size_t at = AfterScheme(value);
    if (at > 0) parts.scheme = value.substr(0, at - 3);
    std::string_view authority = value.substr(at);
    // A path after the address is no part of the proxy's address, as curl takes it.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto userEnd = authority.rfind('@'); userEnd != std::string_view::npos) {
        parts.userInfo = authority.substr(0, userEnd);
        parts.hostPort = authority.substr(userEnd + 1);
    } else {
        parts.hostPort = authority;
    }
    return parts;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        unsigned byte = 0;
        if (i + 2 >= text.size()) return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
        if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
        decoded += static_cast<char>(byte);
        i += 2;
    }
    return decoded;
}

bool IsHostNameChar(char c) {
    return AsciiIsLetter(c) || AsciiIsDigit(c) || c == '-' || c == '.' || c == '_';
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

std::optional<TProxy> ProxyOf(std::string_view value) {
    // A line end would end a request's line early; a NUL would end the address for the parser.
    if (std::ranges::any_of(value, IsControl)) return std::nullopt;
    const TAuthority parts = SplitAuthority(value);
    if (!parts.scheme.empty() && !AsciiEqualIgnoringCase(parts.scheme, "http")) return std::nullopt;
    TProxy proxy;
    std::string_view portText;
    bool hasPort = false;
    if (parts.hostPort.starts_with('[')) {
        const auto close = parts.hostPort.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        proxy.Host = parts.hostPort.substr(1, close - 1);
        boost::system::error_code notV6;
        boost::asio::ip::make_address_v6(proxy.Host, notV6);
        if (notV6) return std::nullopt;
        const std::string_view after = parts.hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            hasPort = true;
        }
    } else {
        const auto colon = parts.hostPort.find(':');
        proxy.Host = parts.hostPort.substr(0, colon);
        if (colon != std::string_view::npos) {
            portText = parts.hostPort.substr(colon + 1);
            hasPort = true;
        }
        if (proxy.Host.empty() || !std::ranges::all_of(proxy.Host, IsHostNameChar)) return std::nullopt;
    }
    if (proxy.Host.empty()) return std::nullopt;
    proxy.Port = DefaultProxyPort;
    if (hasPort) {
        const auto port = TextToPort(portText);
        if (!port) return std::nullopt;
        proxy.Port = *port;
    }
    if (!parts.userInfo.empty()) {
        const auto colon = parts.userInfo.find(':');
        const auto user = PercentDecoded(parts.userInfo.substr(0, colon));
        const auto password =
            PercentDecoded(colon == std::string_view::npos ? std::string_view() : parts.userInfo.substr(colon + 1));
        if (!user || !password) return std::nullopt;
        // Nor may they hide one, percent-encoded.
        if (std::ranges::any_of(*user, IsControl) || std::ranges::any_of(*password, IsControl)) return std::nullopt;
        proxy.User = *user;
        proxy.Password = *password;
    }
    return proxy;
}

}  // namespace

TProxy ParseProxyAddress(std::string_view settingName, std::string_view value) {
    if (auto proxy = ProxyOf(value)) return *proxy;
    throw TFailure(UnusableProxySettingMessage(settingName, value));
}

std::string UnusableProxySettingMessage(std::string_view settingName, std::string_view value) {
    // Up to the last "@" of all, wider than the address's own user part: a malformed value may
    // hold a password with a "/" in it.
    std::string shown(value);
    const std::size_t start = AfterScheme(value);
    const auto userEnd = value.rfind('@');
    const auto colon = value.find(':', start);
    if (userEnd != std::string_view::npos && userEnd > start && colon < userEnd) {
        shown.replace(colon + 1, userEnd - colon - 1, "***");
    }
    return "The proxy setting " + std::string(settingName) + " is not a proxy address Velmora can use: " + shown;
}

}  // namespace velmora
