// Feeds arbitrary Set-Cookie lines to the parser and the cookie jar, and checks that a cookie
// date written in the usual form reads back as the same moment.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "http/cookie_jar.h"
#include "http/set_cookie.h"
#include "http/url.h"

namespace {

using namespace std::chrono;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool HasUpperCase(std::string_view text) {
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

using velmora::fuzz::Check;

// "Sun, 06 Nov 1994 08:49:37 GMT", the form most servers send.
std::string Rfc1123(sys_seconds when) {
    static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days day = floor<days>(when);
    const year_month_day date(day);
    const hh_mm_ss time(when - day);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", Days[weekday(day).c_encoding()],
                  static_cast<unsigned>(date.day()), Months[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

void CheckDateRoundTrip(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::uint64_t)) return;
    std::uint64_t raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    // Any second from 1601 (the earliest year a cookie date may name) to the end of 9999.
    const sys_seconds first = sys_days(year(1601) / January / 1);
    const sys_seconds last = sys_days(year(9999) / December / 31) + hours(23) + minutes(59) + seconds(59);
    const auto span = static_cast<std::uint64_t>((last - first).count()) + 1;
    const sys_seconds when = first + seconds(static_cast<long long>(raw % span));

    const auto parsed = velmora::ParseCookieDate(Rfc1123(when));
    Check(parsed.has_value(), "a well-formed date parses");
    // The clock's own range is narrower than a cookie date's: outside it the date is its end.
    const auto earliest = time_point_cast<seconds>(system_clock::time_point::min());
    const auto latest = time_point_cast<seconds>(system_clock::time_point::max());
    if (when < earliest) {
        Check(*parsed == system_clock::time_point::min(), "a date before the clock's range is its start");
    } else if (when > latest) {
        Check(*parsed == system_clock::time_point::max(), "a date after the clock's range is its end");
    } else {
        Check(*parsed == system_clock::time_point(when), "a date reads back as the same moment");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    CheckDateRoundTrip(data, size);
    velmora::ParseCookieDate(line);

    const auto cookie = velmora::ParseSetCookie(line);
    if (!cookie) return 0;
    Check(!cookie->name.empty(), "a cookie has a name");
    Check(cookie->name.find_first_of("=;") == std::string::npos, "the name stops at = and ;");
    Check(cookie->value.find(';') == std::string::npos, "the value stops at ;");
    Check(!IsBlank(cookie->name.front()) && !IsBlank(cookie->name.back()), "the name is trimmed");
    Check(!cookie->domain || (!cookie->domain->empty() && !HasUpperCase(*cookie->domain)), "the domain is lower case");
    Check(!cookie->path || cookie->path->starts_with('/'), "a path starts with /");

    // Stored from and asked for by the same address, a cookie that has not expired comes back.
    const velmora::TUrl url = velmora::ParseUrl("http://www.example.com/");
    const auto now = sys_days(year(2024) / May / 1) + hours(12);
    velmora::TCookieJar jar;
    jar.Store(line, url, now);
    const std::string sent = jar.CookieLine(url, now);
    const bool alive = cookie->maxAge ? *cookie->maxAge > seconds(0) : !cookie->expires || *cookie->expires > now;
    if (!cookie->domain && !cookie->path && !cookie->secure) {
        Check(sent == (alive ? cookie->name + "=" + cookie->value : ""), "a cookie is sent back while it lives");
    }
    return 0;
}
