// A moment in UTC written as YYYY-MM-DDTHH:MM:SSZ, as a signed descriptor's AppSignedUntil is.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// None unless text is exactly that form with a date of the calendar and a time of the day
// (00:00:00 to 23:59:59).
std::optional<std::chrono::sys_seconds> ParseUtcTime(std::string_view text);

std::string FormatUtcTime(std::chrono::sys_seconds time);

}  // namespace velmora
