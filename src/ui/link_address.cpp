#include "ui/link_address.h"

#include <algorithm>

#include "core/ascii_text.h"

namespace velmora {
namespace {

// The scheme of text in lower case, empty when it has none. "host:8080/x" is a host and port,
// not a scheme: a scheme's colon is never followed by a digit.
std::string SchemeOf(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    if (!AsciiIsLetter(text[0])) return {};
    const bool schemeChars = std::all_of(text.begin(), text.begin() + colon, [](char c) {
        return AsciiIsLetter(c) || AsciiIsDigit(c) || c == '+' || c == '-' || c == '.';
    });
    if (!schemeChars) return {};
    if (colon + 1 < text.size() && AsciiIsDigit(text[colon + 1])) return {};
    return AsciiLower(text.substr(0, colon));
}

// Whether a text that begins with "//" goes on with a host name: "//host/path" does, while
// "///etc/passwd" and "//:8080" name no host at all.
bool NamesHost(std::string_view text) {
    if (!text.starts_with("//")) return false;
    std::string_view authority = text.substr(2, text.find_first_of("/?#", 2) - 2);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    return !authority.empty() && authority.front() != ':';
}

}  // namespace

std::string LinkAddress(std::string_view text, TLinkSchemes schemes) {
    if (text.empty()) return {};
    // A leading "/" is a path: with a host after "//" it is an http address without its scheme,
    // without one it names a local file, never a web address.
    if (text.front() == '/') return NamesHost(text) ? "http:" + std::string(text) : std::string();
    const std::string scheme = SchemeOf(text);
    if (scheme.empty()) return "http://" + std::string(text);
    if (schemes == TLinkSchemes::lsWebOnly && scheme != "http" && scheme != "https") return {};
    return std::string(text);
}

}  // namespace velmora
