/*
 * Converts between a moment in whole seconds and its fixed-width UTC text. Parsing checks the
 * shape first, then the digits, then the ranges, and each step relies on the one before it.
 * Formatting splits the moment into a calendar day and the time within that day.
 */
#include "core/utc_time.h"

#include <cstdio>

#include "core/ascii_text.h"

namespace velmora {

namespace {

// The digits of text at [at, at + count) as a number; none when any is not a digit.
std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (const char c : text.substr(at, count)) {
        if (!AsciiIsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseUtcTime(std::string_view text) {
    // Letters Y, M, D, H and S mark places for digits; the other characters, T and Z among them,
    // must match exactly.
    constexpr std::string_view Form = "YYYY-MM-DDTHH:MM:SSZ";
    if (text.size() != Form.size()) return std::nullopt;
    for (std::size_t i = 0; i < Form.size(); ++i) {
        const bool digit = Form[i] == 'Y' || Form[i] == 'M' || Form[i] == 'D' || Form[i] == 'H' || Form[i] == 'S';
        if (!digit && text[i] != Form[i]) return std::nullopt;
    }
    // The fixed offsets are within text because its length was checked above; substr would throw
    // for a start beyond the end.
    const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
    const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2), second = DigitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;

    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // The date must be checked before it is turned into days: 2023-02-30 has six good numbers but
    // is no calendar day.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
           std::chrono::seconds(*second);
}

std::string FormatUtcTime(std::chrono::sys_seconds time) {
    // Rounding down, not toward zero, keeps the time of day from going negative before 1970: one
    // second before the epoch is 23:59:59 on 1969-12-31.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss clock(time - days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace velmora
