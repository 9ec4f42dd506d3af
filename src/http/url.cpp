/*
 * Splits an address into the pieces a connection and a request line need, cutting from the outside
 * in: scheme, fragment, query, path, userinfo, then host and port. Each cut relies on the earlier
 * ones having removed characters that would mislead it. Text that cannot be used ends in a
 * TFailure.
 */
#include "http/url.h"

#include "core/ascii_text.h"
#include "core/failure.h"
#include "core/text_to_port.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <optional>

namespace velmora {

TUrl ParseUrl(std::string_view text) {
    // A line end in the address would end the request line early and inject header lines.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
        throw TFailure("The address contains a control character");
    }
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) throw TFailure("Unknown Protocol");
    const std::string scheme = AsciiLower(text.substr(0, schemeEnd));

    std::string_view rest = text.substr(schemeEnd + 3);
    // The fragment goes first, so a question mark inside it does not start a query.
    rest = rest.substr(0, rest.find('#'));
    const auto queryStart = rest.find('?');
    const std::string_view query = queryStart == std::string_view::npos ? "" : rest.substr(queryStart);
    std::string beforeQuery(rest.substr(0, queryStart));
    std::replace(beforeQuery.begin(), beforeQuery.end(), '\\', '/');

    const auto pathStart = beforeQuery.find('/');
    std::string_view authority = std::string_view(beforeQuery).substr(0, pathStart);
    // The last "@" counts, since a password may hold one: "u:p@q@host" leaves "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    TUrl url;
    url.path = pathStart == std::string::npos ? "/" : beforeQuery.substr(pathStart);
    url.target = url.path + std::string(query);

    std::string_view hostPart = authority;
    std::string_view portText;
    const auto closeBracket = authority.find(']');
    // A bracketed literal has colons of its own, so its port is sought only after the bracket:
    // "[::1]:8080" gives host "::1", hostPart "[::1]" and port text "8080".
    if (authority.starts_with('[') && closeBracket != std::string_view::npos) {
        url.host = authority.substr(1, closeBracket - 1);
        hostPart = authority.substr(0, closeBracket + 1);
        if (authority.size() > closeBracket + 1 && authority[closeBracket + 1] == ':') {
            portText = authority.substr(closeBracket + 2);
        }
    } else {
        const auto colon = authority.rfind(':');
        hostPart = authority.substr(0, colon);
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
        url.host = hostPart;
    }

    url.secure = scheme == "https";
    const std::uint16_t defaultPort = url.secure ? 443 : 80;
    std::optional<std::uint16_t> port;
    // "host:" counts as having no port and gets the default.
    if (!portText.empty()) {
        port = TextToPort(portText);
        if (!port) throw TFailure("Invalid port \"" + std::string(portText) + "\" in address");
    }
    if (scheme != "http" && scheme != "https" && !port) throw TFailure("Unknown Protocol");
    url.port = port.value_or(defaultPort);
    url.hostField = std::string(hostPart);
    // The default depends on the scheme: port 443 is left out for https but written for http.
    if (url.port != defaultPort) url.hostField += ":" + std::to_string(url.port);
    return url;
}

}  // namespace velmora
