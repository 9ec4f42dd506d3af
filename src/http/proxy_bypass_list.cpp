#include "http/proxy_bypass_list.h"

#include "core/ascii_text.h"
#include "http/proxy_server_list.h"
#include "tls/host_address.h"

#include <boost/asio/ip/address.hpp>

#include <string>

namespace velmora {

namespace {

// Whether text matches pattern, '*' standing for any run of characters, without regard to case.
bool WildcardMatches(std::string_view pattern, std::string_view text) {
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starText = t;
        } else if (p < pattern.size() && AsciiLowerChar(pattern[p]) == AsciiLowerChar(text[t])) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = AsciiLower(host);
    if (lower == "localhost" || lower.ends_with(".localhost")) return true;
    boost::system::error_code notAnAddress;
    const boost::asio::ip::address address = boost::asio::ip::make_address(lower, notAnAddress);
    if (notAnAddress) return false;
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()).is_loopback();
    }
    return address.is_loopback();
}

bool BypassListMatches(std::string_view bypassList, std::string_view host) {
    for (std::string_view entry : ProxyListEntries(bypassList)) {
        if (AsciiEqualIgnoringCase(entry, "<local>")) {
            if (host.find('.') == std::string_view::npos && !IsIpAddress(std::string(host))) return true;
            continue;
        }
        if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']') entry = entry.substr(1, entry.size() - 2);
        if (WildcardMatches(entry, host)) return true;
    }
    return false;
}

}  // namespace velmora
