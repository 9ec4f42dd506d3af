// Feeds arbitrary proxy settings to the address reader and the no_proxy matcher: a value either
// reads as a usable proxy or is refused with a message that never shows the password in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "core/failure.h"
#include "http/no_proxy_list.h"
#include "http/proxy_address.h"

namespace {

using velmora::fuzz::Check;

// Planted as a password between the input's two halves; no ':', '@' or '/' of its own.
constexpr std::string_view Secret = "Zq7Secret";

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view head = text.substr(0, text.find('\0'));
    const std::string_view tail = head.size() < text.size() ? text.substr(head.size() + 1) : std::string_view();
    velmora::NoProxyListMatches(head, tail);
    velmora::NoProxyListMatches(text, text);

    for (const std::string& value :
         {std::string(text), std::string(head) + ":" + std::string(Secret) + "@" + std::string(tail)}) {
        try {
            const velmora::TProxy proxy = velmora::ParseProxyAddress("http_proxy", value);
            Check(!proxy.Host.empty() && proxy.Port != 0, "a usable proxy has a host and a port");
            for (const std::string* part : {&proxy.Host, &proxy.User, &proxy.Password}) {
                for (const char c : *part) Check(!IsControl(static_cast<unsigned char>(c)), "no control character");
            }
        } catch (const velmora::TFailure& failure) {
            const std::string message = failure.what();
            Check(message.starts_with("The proxy setting http_proxy is not a proxy address Velmora can use: "),
                  "the refusal names the setting");
            if (value != text && text.find(Secret) == std::string_view::npos) {
                Check(message.find(Secret) == std::string::npos, "the password is not shown");
            }
        }
    }
    return 0;
}
