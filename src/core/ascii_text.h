// Locale-free text helpers for protocol fields, keys and file name extensions, which are ASCII
// whatever the machine's language: under a Turkish locale the C library lower-cases "I" to
// something other than "i", and the toolkit sets the locale from the environment. Inline, so the
// toolkit module, which links none of the program's code, can use them too.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// c lowered when it is A to Z.
inline char AsciiLowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether c is a to z or A to Z, whatever the locale.
inline bool AsciiIsLetter(char c) {
    return AsciiLowerChar(c) >= 'a' && AsciiLowerChar(c) <= 'z';
}

// Whether c is 0 to 9, whatever the locale.
inline bool AsciiIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// text with A to Z lowered to a to z; every other byte as it is.
inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLowerChar);
    return lower;
}

// Whether a and b are the same once A to Z are lowered.
inline bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLowerChar(x) == AsciiLowerChar(y); });
}

// Without the blanks and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The words of text between blanks (space, tab, CR, LF), in order, none of them empty.
inline std::vector<std::string_view> BlankSeparated(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isBlank(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isBlank(text[end])) ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// One parameter of a header value: "name=value", the name lowered, both trimmed of blanks.
// value is absent when the parameter has no "=" ("Secure").
struct TParameter {
    std::string name;
    std::optional<std::string_view> value;
};

// The ';'-separated parameters after the first ';' of headerValue, in order, an empty one after a
// last ';' left out: for "text/xml; charset=utf-8" the one parameter charset. The part before the
// first ';' is the caller's (a media type, a cookie's name and value).
inline std::vector<TParameter> ParametersOf(std::string_view headerValue) {
    std::vector<TParameter> parameters;
    const auto first = headerValue.find(';');
    std::string_view rest = first == std::string_view::npos ? "" : headerValue.substr(first + 1);
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string_view parameter = rest.substr(0, end);
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
        const auto equals = parameter.find('=');
        TParameter& added = parameters.emplace_back();
        added.name = AsciiLower(TrimBlanks(parameter.substr(0, equals)));
        if (equals != std::string_view::npos) added.value = TrimBlanks(parameter.substr(equals + 1));
    }
    return parameters;
}

}  // namespace velmora
