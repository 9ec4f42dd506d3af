// Feeds arbitrary addresses to the address parser and checks that what it returns makes a
// request of exactly the intended lines: nothing in an address can add a header line.
#include <boost/beast/http/write.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "core/ascii_text.h"
#include "core/failure.h"
#include "http/request.h"
#include "http/url.h"
#include "tls/host_address.h"

namespace {

using velmora::fuzz::Check;

std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    velmora::TUrl url;
    try {
        url = velmora::ParseUrl(text);
    } catch (const velmora::TFailure& failure) {
        Check(*failure.what() != '\0', "a failure says why");
        return 0;
    }
    Check(url.port != 0, "a port is set");
    Check(url.path.starts_with('/') && url.target.starts_with(url.path), "the target starts with the path");
    Check(url.path.find_first_of("\\?#") == std::string::npos, "the path has no backslash, query or fragment");
    Check(url.target.find('#') == std::string::npos, "the fragment is dropped");
    Check(url.host.find_first_of("/\\?#@") == std::string::npos, "the host is only the host");
    const std::string bracketed = "[" + url.host + "]";
    const std::string named = url.hostField.starts_with(bracketed) ? bracketed : url.host;
    Check(url.hostField.starts_with(named), "the Host line names the host");
    const std::string_view portPart = std::string_view(url.hostField).substr(named.size());
    const std::uint16_t defaultPort = url.secure ? 443 : 80;
    Check(portPart == (url.port == defaultPort ? "" : ":" + std::to_string(url.port)),
          "the Host line names the port unless it is the default");
    velmora::IsIpAddress(url.host);

    // The request line, four header lines and the empty line: no more line ends than that.
    std::ostringstream written;
    written << velmora::MakeRequest(boost::beast::http::verb::get, url, "");
    const std::string request = written.str();
    // Beast writes a field value without the blanks at its ends (such a host is found nowhere).
    Check(request.starts_with("GET " + url.target +
                              " HTTP/1.1\r\nHost: " + std::string(velmora::TrimBlanks(url.hostField)) + "\r\n"),
          "the request line and Host line are as parsed");
    Check(request.ends_with("\r\n\r\n") && Count(request, "\r\n") == 6 && Count(request, "\n") == 6,
          "exactly the request's own lines");
    return 0;
}
