/*
 * Turns the text of one Set-Cookie line into a cookie, and a loosely written date into a clock
 * time. ParseSetCookie splits name and value off before the first semicolon, then walks the line's
 * parameters; an Expires value goes on to ParseCookieDate, which cuts it at delimiters and offers
 * the pieces to small readers for times, numbers and months. A reader answers with an empty
 * optional when a piece does not fit. An unusable attribute leaves the cookie standing, while a
 * missing name or date part empties the whole result.
 */
#include "http/set_cookie.h"

#include "core/ascii_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velmora {

namespace {

// Takes the digits at the start of token when there are minDigits to maxDigits of them.
std::optional<int> TakeNumber(std::string_view& token, std::size_t minDigits, std::size_t maxDigits) {
    // The whole run of digits is counted before the limits apply, so "1994" with a maximum of 2
    // fails rather than giving 19. On failure token stays as it was.
    std::size_t digits = 0;
    while (digits < token.size() && AsciiIsDigit(token[digits])) ++digits;
    if (digits < minDigits || digits > maxDigits) return std::nullopt;
    int value = 0;
    std::from_chars(token.data(), token.data() + digits, value);
    token.remove_prefix(digits);
    return value;
}

// Works on its own copy of the view and ignores what follows the digits: "6th" gives 6.
std::optional<int> LeadingNumber(std::string_view token, std::size_t minDigits, std::size_t maxDigits) {
    return TakeNumber(token, minDigits, maxDigits);
}

// "h:m:s", each part one or two digits.
std::optional<std::array<int, 3>> TimeOfDay(std::string_view token) {
    std::array<int, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (!token.starts_with(':')) return std::nullopt;
            token.remove_prefix(1);
        }
        const auto part = TakeNumber(token, 1, 2);
        if (!part) return std::nullopt;
        parts[i] = *part;
    }
    return parts;
}

// Only the first three letters count, in either case, so "November" gives 11.
std::optional<unsigned> Month(std::string_view token) {
    static constexpr std::array<std::string_view, 12> Months = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3) return std::nullopt;
    const std::string prefix = AsciiLower(token.substr(0, 3));
    for (std::size_t i = 0; i < Months.size(); ++i) {
        if (prefix == Months[i]) return static_cast<unsigned>(i + 1);
    }
    return std::nullopt;
}

// The colon (0x3A) is left out so that "08:49:37" stays one token; the hyphen (0x2D) is in, so
// "06-Nov-94" falls into three.
bool IsDateDelimiter(unsigned char c) {
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> ParseCookieDate(std::string_view text) {
    std::optional<std::array<int, 3>> time;
    std::optional<int> day;
    std::optional<unsigned> month;
    std::optional<int> year;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsDateDelimiter(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && !IsDateDelimiter(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        if (token.empty()) continue;
        // A token fills at most one field, and the time must be tried first: the day's reader
        // would take 8 from "08:49:37". In "Sun, 06 Nov 1994 08:49:37 GMT", "Sun" and "GMT" fit
        // nothing, 06 is the day and 1994, with the day and month already taken, the year.
        if (!time && (time = TimeOfDay(token))) continue;
        if (!day && (day = LeadingNumber(token, 1, 2))) continue;
        if (!month && (month = Month(token))) continue;
        if (!year) year = LeadingNumber(token, 2, 4);
    }
    if (!time || !day || !month || !year) return std::nullopt;
    // Two-digit years: 70 to 99 are 1970 to 1999, 0 to 69 are 2000 to 2069.
    if (*year >= 70 && *year <= 99) *year += 1900;
    if (*year >= 0 && *year <= 69) *year += 2000;
    const auto [hours, minutes, seconds] = *time;
    // Three-digit years, which the two-digit rule above leaves alone, end here; so does a leap
    // second written as 60.
    if (*year < 1601 || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Catches what the number ranges let through, such as day 0 or 30 February.
    if (!date.ok()) return std::nullopt;
    const std::chrono::sys_seconds moment = std::chrono::sys_days(date) + std::chrono::hours(hours) +
                                            std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
    // The clock counts nanoseconds from 1970 and spans only 1677 to 2262; "Fri, 31 Dec 9999" is common.
    using TTimePoint = std::chrono::system_clock::time_point;
    // Compared in whole seconds, since converting a far moment to the clock's finer unit first
    // could overflow. Only a moment within both limits reaches the conversion in the last return.
    if (moment > std::chrono::time_point_cast<std::chrono::seconds>(TTimePoint::max())) return TTimePoint::max();
    if (moment < std::chrono::time_point_cast<std::chrono::seconds>(TTimePoint::min())) return TTimePoint::min();
    return moment;
}

std::optional<TSetCookie> ParseSetCookie(std::string_view line) {
    const std::string_view pair = line.substr(0, line.find(';'));
    // The first equals sign divides the pair: "a=b=c" is the name "a" with the value "b=c". An
    // empty value is accepted.
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    TSetCookie cookie;
    cookie.name = TrimBlanks(pair.substr(0, equals));
    cookie.value = TrimBlanks(pair.substr(equals + 1));
    if (cookie.name.empty()) return std::nullopt;

    for (const TParameter& attribute : ParametersOf(line)) {
        const std::string& name = attribute.name;
        const std::string_view value = attribute.value.value_or("");
        if (name == "domain") {
            // "Domain=." names no domain, as "Domain=" does: the cookie stays with its host.
            const std::string_view domain = value.starts_with('.') ? value.substr(1) : value;
            if (!domain.empty()) cookie.domain = AsciiLower(domain);
        } else if (name == "path") {
            if (value.starts_with('/')) {
                cookie.path = std::string(value);
            } else {
                // An unusable path also undoes an earlier one: "Path=/a; Path=b" leaves none.
                cookie.path.reset();
            }
        } else if (name == "max-age") {
            const bool negative = value.starts_with('-');
            const std::string_view digits = negative ? value.substr(1) : value;
            // A plus sign, a fraction or a lack of digits skips the attribute, keeping any earlier
            // Max-Age.
            if (digits.empty() || !std::all_of(digits.begin(), digits.end(), AsciiIsDigit)) continue;
            long long seconds = 0;
            const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
            // Far beyond any run of this program: clamp rather than overflow the clock, whose
            // nanoseconds reach only about 292 years either side of 1970.
            constexpr long long Longest = 100LL * 365 * 24 * 3600;
            // With digits alone, the one error possible is a number too large for long long, which
            // leaves seconds at 0. The sign is applied after the clamp, so "-99999999999" becomes
            // -3153600000.
            if (error != std::errc() || seconds > Longest) seconds = Longest;
            cookie.maxAge = std::chrono::seconds(negative ? -seconds : seconds);
        } else if (name == "expires") {
            if (const auto date = ParseCookieDate(value)) cookie.expires = date;
        } else if (name == "secure") {
            cookie.secure = true;
        }
    }
    return cookie;
}

}  // namespace velmora
