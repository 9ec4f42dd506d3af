// Feeds arbitrary bytes as a server's answer through the whole response handling of the client:
// reading (status line, header, interim answers, framing, body bound), the cookies it sets and
// the body made text. The same bytes split into other reads must give the same outcome.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "canned_response.h"
#include "fuzz_property.h"
#include "charset/body_text.h"
#include "http/body_limit.h"
#include "http/cookie_jar.h"
#include "http/failure_message.h"
#include "http/response_reader.h"
#include "http/url.h"

namespace {

using velmora::fuzz::Check;

struct TOutcome {
    std::string message;  // empty on success
    velmora::TResponse response;
};

TOutcome Read(std::string_view bytes, std::size_t readSize, bool head) {
    const velmora::test::TCannedRead read = velmora::test::ReadCannedResponse(bytes, readSize, head);
    TOutcome outcome{{}, read.response};
    if (read.error) {
        outcome.message = velmora::FailureMessage(read.error);
        Check(!outcome.message.empty(), "a failure has a message");
    }
    return outcome;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // First byte: the size of each read and whether the request was a HEAD; the rest: the answer.
    if (size == 0) return 0;
    const std::size_t readSize = (data[0] >> 1) + 1;
    const bool head = data[0] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const TOutcome whole = Read(bytes, bytes.size() + 1, head);
    const TOutcome split = Read(bytes, readSize, head);
    Check(split.message.empty() == whole.message.empty(), "success does not depend on how the bytes arrive");
    // Beast judges a start line as soon as it has one in a read, else only with the whole header:
    // an answer cut short may be reported as cut or as the fault in the part received.
    const std::string cut = "Connection Closed Gracefully.";
    Check(split.message == whole.message || split.message == cut || whole.message == cut,
          "the failure does not depend on how the bytes arrive");
    if (!whole.message.empty()) return 0;
    const velmora::TResponse& response = whole.response;
    Check(split.response.statusLine == response.statusLine && split.response.body == response.body &&
              split.response.keepAlive == response.keepAlive && split.response.setCookies == response.setCookies &&
              split.response.contentType == response.contentType,
          "the answer does not depend on how the bytes arrive");

    const std::string& line = response.statusLine;
    Check(
        line.size() >= 12 && line.starts_with("HTTP/") && IsDigit(line[5]) && line[6] == '.' && IsDigit(line[7]) &&
            line[8] == ' ' &&
            line.substr(9, 3) ==
                [&] {
                    std::string code = std::to_string(response.status);
                    return std::string(3 - code.size(), '0') + code;
                }() &&
            (line.size() == 12 || line[12] == ' '),
        "the status line is HTTP/d.d, the code and the reason, if any");
    Check(line.find_first_of("\r\n") == std::string::npos, "the status line has no line end");
    Check(!velmora::IsInterim(response.status), "an interim answer is never the answer");
    Check(response.body.size() <= velmora::BodyLimit, "the body is bounded");
    Check(!head || response.body.empty(), "a HEAD answer has no body");

    // What the client then does with it.
    const velmora::TUrl url = velmora::ParseUrl("http://127.0.0.1:8080/v.xml");
    velmora::TCookieJar jar;
    for (const auto& setCookie : response.setCookies) jar.Store(setCookie, url);
    jar.CookieLine(url);
    velmora::BodyToText(response.contentType, response.body);
    return 0;
}
