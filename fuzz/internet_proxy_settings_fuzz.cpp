// Feeds arbitrary Windows proxy settings (the manual list, its bypass list, a script's answer) to
// the order that takes them: the routes either name a host and a port each, or the manual list is
// refused with a message that never shows the password in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "core/failure.h"
#include "http/internet_proxy_settings.h"
#include "http/proxy_bypass_list.h"
#include "http/url.h"

namespace {

using velmora::fuzz::Check;

// Planted as a password in the manual list; no separator, ':' or '@' of its own.
constexpr std::string_view Secret = "Zq7Secret";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Three parts, NUL-separated: the manual list, the bypass list and the script's answer.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    std::string_view rest = text;
    for (std::string_view& part : parts) {
        const auto end = rest.find('\0');
        part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const std::string host(parts[2].substr(0, 60));
    velmora::BypassListMatches(parts[1], host);
    velmora::IsLoopbackHost(parts[2]);

    const std::string planted = "http=user:" + std::string(Secret) + "@" + std::string(parts[0]);
    for (const std::string& proxy : {std::string(parts[0]), planted}) {
        for (const bool script : {false, true}) {
            const velmora::TInternetProxySettings settings{false, script ? "http://wpad/wpad.dat" : "", proxy,
                                                           std::string(parts[1])};
            for (const char* address : {"http://updates.example.com/v.xml", "https://updates.example.com/v.xml"}) {
                try {
                    const auto routes =
                        velmora::RoutesFromInternetSettings(settings, velmora::ParseUrl(address),
                                                            [&](const std::string&) { return std::string(parts[2]); });
                    Check(!routes.empty(), "at least one way out");
                    for (const auto& route : routes) {
                        if (route) Check(!route->Host.empty() && route->Port != 0, "a proxy has a host and a port");
                    }
                } catch (const velmora::TFailure& failure) {
                    const std::string message = failure.what();
                    Check(message.starts_with("The proxy setting ProxyServer is not a proxy address Velmora can use: "),
                          "the refusal names the setting");
                    if (proxy == planted && text.find(Secret) == std::string_view::npos) {
                        Check(message.find(Secret) == std::string::npos, "the password is not shown");
                    }
                }
            }
        }
    }
    return 0;
}
