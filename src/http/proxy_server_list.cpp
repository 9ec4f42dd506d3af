#include "http/proxy_server_list.h"

#include "core/ascii_text.h"
#include "core/text_to_port.h"
#include "tls/host_address.h"

#include <algorithm>

namespace velmora {

namespace {

// WinHTTP's port for a proxy written without one.
constexpr std::uint16_t DefaultProxyPort = 80;

bool IsNameCharacter(char c) {
    return AsciiIsLetter(c) || AsciiIsDigit(c) || c == '-' || c == '.' || c == '_';
}

// "host[:port]", "[v6][:port]": the proxy, none when it is not such an address.
std::optional<TProxy> ParseServer(std::string_view server) {
    TProxy proxy;
    std::string_view rest;  // what follows the host: empty, or ':' and the port
    if (server.starts_with('[')) {
        const auto close = server.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        proxy.Host = std::string(server.substr(1, close - 1));
        if (proxy.Host.find(':') == std::string::npos || !IsIpAddress(proxy.Host)) return std::nullopt;
        rest = server.substr(close + 1);
    } else {
        const auto colon = std::min(server.find(':'), server.size());
        proxy.Host = std::string(server.substr(0, colon));
        if (proxy.Host.empty() || !std::ranges::all_of(proxy.Host, IsNameCharacter)) return std::nullopt;
        rest = server.substr(colon);
    }
    if (rest.empty()) {
        proxy.Port = DefaultProxyPort;
        return proxy;
    }
    const std::string_view port = rest.substr(1);
    // This list's ports are five characters at most, leading zeros counted.
    if (rest[0] != ':' || port.size() > 5) return std::nullopt;
    const auto number = TextToPort(port);
    if (!number) return std::nullopt;
    proxy.Port = *number;
    return proxy;
}

}  // namespace

std::vector<std::string_view> ProxyListEntries(std::string_view list) {
    const auto isSeparator = [](char c) { return c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::vector<std::string_view> entries;
    std::size_t at = 0;
    while (at < list.size()) {
        if (isSeparator(list[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < list.size() && !isSeparator(list[end])) ++end;
        entries.push_back(list.substr(at, end - at));
        at = end;
    }
    return entries;
}

std::optional<std::vector<TProxy>> ProxyServersFor(std::string_view list, std::string_view scheme) {
    std::vector<TProxy> proxies;
    for (std::string_view entry : ProxyListEntries(list)) {
        const auto equals = entry.find('=');
        if (equals != std::string_view::npos) {
            // Another scheme's proxy (ftp=, socks=) is no concern of this address.
            if (!AsciiEqualIgnoringCase(entry.substr(0, equals), scheme)) continue;
            entry.remove_prefix(equals + 1);
        }
        if (entry.size() >= 7 && AsciiEqualIgnoringCase(entry.substr(0, 7), "http://")) entry.remove_prefix(7);
        std::optional<TProxy> proxy = ParseServer(entry);
        if (!proxy) return std::nullopt;
        proxies.push_back(std::move(*proxy));
    }
    return proxies;
}

std::string ProxyListWithoutPasswords(std::string_view list) {
    std::string shown(list);
    // From the last entry back, so that the earlier entries' places stay as they are.
    const std::vector<std::string_view> entries = ProxyListEntries(list);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // The user part: after "scheme=" and "scheme://", up to the last '@'.
        std::size_t start = 0;
        const auto equals = entry->find('=');
        if (equals != std::string_view::npos && entry->find_first_of(":@") > equals) start = equals + 1;
        const auto schemeEnd = entry->find("://", start);
        if (schemeEnd != std::string_view::npos &&
            std::ranges::all_of(entry->substr(start, schemeEnd - start), AsciiIsLetter)) {
            start = schemeEnd + 3;
        }
        const auto atSign = entry->rfind('@');
        if (atSign == std::string_view::npos || atSign < start) continue;
        const auto colon = entry->find(':', start);
        if (colon == std::string_view::npos || colon > atSign) continue;
        const std::size_t offset = static_cast<std::size_t>(entry->data() - list.data());
        shown.replace(offset + colon + 1, atSign - colon - 1, "***");
    }
    return shown;
}

}  // namespace velmora
