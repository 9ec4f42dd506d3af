#include "http/no_proxy_list.h"

#include "core/ascii_text.h"

#include <boost/asio/ip/address.hpp>

#include <array>
#include <charconv>
#include <optional>

namespace velmora {

namespace {

namespace ip = boost::asio::ip;

// An address entry: the address and how many of its leading bits must match.
struct TRange {
    ip::address address;
    unsigned prefixBits = 0;
};

std::optional<ip::address> AddressOf(std::string_view text) {
    // The parser would stop at a NUL and take what comes before it for the whole.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    boost::system::error_code notAnAddress;
    const ip::address address = ip::make_address(std::string(text), notAnAddress);
    if (notAnAddress) return std::nullopt;
    return address;
}

// The 16 bytes of an address, IPv4 ones as IPv4-mapped IPv6, so one comparison serves both.
std::array<unsigned char, 16> BytesOf(const ip::address& address) {
    return address.is_v4() ? ip::make_address_v6(ip::v4_mapped, address.to_v4()).to_bytes()
                           : address.to_v6().to_bytes();
}

bool InRange(const ip::address& host, const TRange& range) {
    if (host.is_v4() != range.address.is_v4()) return false;
    const unsigned skipped = host.is_v4() ? 96 : 0;
    const auto hostBytes = BytesOf(host);
    const auto rangeBytes = BytesOf(range.address);
    for (unsigned bit = 0; bit < range.prefixBits; ++bit) {
        const unsigned at = skipped + bit;
        const unsigned mask = 0x80u >> (at % 8);
        if ((hostBytes[at / 8] & mask) != (rangeBytes[at / 8] & mask)) return false;
    }
    return true;
}

// The entry without its port and brackets: "[fd00::1]:80" is "fd00::1", "host:80" is "host"; an
// address with more than one colon is IPv6 and keeps them.
std::string_view WithoutPort(std::string_view entry) {
    if (entry.starts_with('[')) {
        const auto close = entry.find(']');
        if (close == std::string_view::npos) return entry;
        const std::string_view after = entry.substr(close + 1);
        // "[fd00::]/8" keeps its prefix length after the address.
        if (after.starts_with('/')) {
            return entry;
        }
        return entry.substr(1, close - 1);
    }
    if (entry.find(':') == entry.rfind(':')) return entry.substr(0, entry.find(':'));
    return entry;
}

std::optional<TRange> RangeOf(std::string_view entry) {
    std::string address(entry.substr(0, entry.find('/')));
    if (address.starts_with('[') && address.ends_with(']')) address = address.substr(1, address.size() - 2);
    const auto parsed = AddressOf(address);
    if (!parsed) return std::nullopt;
    TRange range{*parsed, parsed->is_v4() ? 32u : 128u};
    if (const auto slash = entry.find('/'); slash != std::string_view::npos) {
        const std::string_view bits = entry.substr(slash + 1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(bits.data(), bits.data() + bits.size(), value);
        if (bits.empty() || error != std::errc() || end != bits.data() + bits.size() || value > range.prefixBits) {
            return std::nullopt;
        }
        range.prefixBits = value;
    }
    return range;
}

std::string_view WithoutTrailingDot(std::string_view name) {
    if (name.ends_with('.')) name.remove_suffix(1);
    return name;
}

bool NameMatches(std::string_view host, std::string_view entry) {
    if (entry.starts_with('.')) entry.remove_prefix(1);
    entry = WithoutTrailingDot(entry);
    if (entry.empty()) return false;
    if (AsciiEqualIgnoringCase(host, entry)) return true;
    return host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
           AsciiEqualIgnoringCase(host.substr(host.size() - entry.size()), entry);
}

}  // namespace

bool NoProxyListMatches(std::string_view list, std::string_view host) {
    if (TrimBlanks(list) == "*") return true;
    host = WithoutTrailingDot(host);
    const std::optional<ip::address> hostAddress = AddressOf(host);
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view entry = WithoutPort(TrimBlanks(list.substr(0, comma)));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (entry.empty()) continue;
        if (hostAddress) {
            if (const auto range = RangeOf(entry); range && InRange(*hostAddress, *range)) return true;
        } else if (NameMatches(host, entry)) {
            return true;
        }
    }
    return false;
}

}  // namespace velmora
