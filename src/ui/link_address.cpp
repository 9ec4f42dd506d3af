#include "ui/link_address.h"

#include <algorithm>
#include <cctype>

#include "core/ascii_text.h"

namespace velmora {
namespace {

// The scheme of text in lower case, empty when it has none. "host:8080/x" is a host and port,
// not a scheme: a scheme's colon is never followed by a digit.
std::string SchemeOf(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return {};
    const bool schemeChars = std::all_of(text.begin(), text.begin() + colon, [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    if (!schemeChars) return {};
    if (colon + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[colon + 1]))) return {};
    return AsciiLower(text.substr(0, colon));
}

}  // namespace

std::string LinkAddress(std::string_view text, TLinkSchemes schemes) {
    if (text.empty()) return {};
    const std::string scheme = SchemeOf(text);
    if (scheme.empty()) return "http://" + std::string(text);
    if (schemes == TLinkSchemes::lsWebOnly && scheme != "http" && scheme != "https") return {};
    return std::string(text);
}

}  // namespace velmora
