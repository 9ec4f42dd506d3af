/*
 * Turns a response body into UTF-8 text by first settling its character set and then decoding. The
 * Content-Type is split into type, subtype and charset; XML media types outside text/ ignore that
 * charset and look at the start of the body itself, while the others go by the header alone. A
 * body whose set is empty or can't be decoded still yields text, one character for each byte.
 */
#include "charset/body_text.h"

#include "core/ascii_text.h"
#include "charset/charset_decoder.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

struct TMediaType {
    std::string type;
    std::string subtype;
    std::optional<std::string> charset;
};

TMediaType ParseMediaType(std::string_view contentType) {
    TMediaType media;
    const std::string essence = AsciiLower(TrimBlanks(contentType.substr(0, contentType.find(';'))));
    // Without a slash the whole of it becomes the type and the subtype stays empty.
    const auto slash = essence.find('/');
    media.type = essence.substr(0, slash);
    if (slash != std::string::npos) media.subtype = essence.substr(slash + 1);

    // The first charset parameter that has a value wins; later ones are not looked at.
    for (const TParameter& parameter : ParametersOf(contentType)) {
        if (parameter.name != "charset" || !parameter.value) continue;
        std::string_view value = *parameter.value;
        // The length check keeps a lone quote, which is both first and last character, from
        // counting as a quoted pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        media.charset = std::string(value);
        break;
    }
    return media;
}

bool IsXmlMediaType(const TMediaType& media) {
    if (media.type == "application" &&
        (media.subtype == "xml" || media.subtype == "xml-external-parsed-entity" || media.subtype == "xml-dtd")) {
        return true;
    }
    // The text types ending in +xml are left out so that BodyCharset goes by their charset
    // parameter, or US-ASCII without one.
    return media.type != "text" && media.subtype.ends_with("+xml");
}

// The encoding named in the XML declaration at the start of body, if any.
std::optional<std::string> DeclaredEncoding(std::string_view body) {
    if (!body.starts_with("<?xml")) return std::nullopt;
    const std::string_view declaration = body.substr(0, body.find("?>"));
    const auto at = declaration.find("encoding");
    if (at == std::string_view::npos) return std::nullopt;
    // Steps past the 8 letters of "encoding"; blanks may stand on either side of the equals sign.
    std::string_view rest = declaration.substr(at + 8);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
    if (!rest.starts_with('=')) return std::nullopt;
    rest.remove_prefix(1);
    while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) return std::nullopt;
    const char quote = rest.front();
    rest.remove_prefix(1);
    const auto end = rest.find(quote);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(rest.substr(0, end));
}

TBodyCharset XmlDocumentCharset(std::string_view body) {
    struct TMark {
        std::string_view bytes;
        const char* name;
    };
    // UTF-32 before UTF-16: FF FE 00 00 begins both.
    static const std::array<TMark, 5> Marks = {{
        {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
        {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
        {"\xEF\xBB\xBF", "UTF-8"},
        {"\xFE\xFF", "UTF-16BE"},
        {"\xFF\xFE", "UTF-16LE"},
    }};
    for (const auto& mark : Marks) {
        if (body.starts_with(mark.bytes)) return {mark.name, mark.bytes.size()};
    }
    return {DeclaredEncoding(body).value_or("UTF-8"), 0};
}

std::string BytesAsCodes(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (const unsigned char c : body) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // Codes 0x80 to 0xFF take two bytes in UTF-8: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 |
            // 0x29 = 0xA9.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

}  // namespace

TBodyCharset BodyCharset(std::optional<std::string_view> contentType, std::string_view body) {
    if (!contentType) return {};
    const TMediaType media = ParseMediaType(*contentType);
    if (IsXmlMediaType(media)) return XmlDocumentCharset(body);
    // A value of just two quotes has become the empty name by now, so BodyToText takes the bytes
    // as codes instead of using the text type's default.
    if (media.charset) return {*media.charset, 0};
    if (media.type != "text") return {};
    if (media.subtype == "xml" || media.subtype == "xml-external-parsed-entity" || media.subtype.ends_with("+xml")) {
        return {"US-ASCII", 0};
    }
    return {"ISO-8859-1", 0};
}

std::string BodyToText(std::optional<std::string_view> contentType, std::string_view body) {
    const TBodyCharset charset = BodyCharset(contentType, body);
    if (charset.name.empty()) return BytesAsCodes(body);
    std::optional<std::string> text = DecodeCharset(charset.name, body.substr(charset.markSize));
    return text ? *text : BytesAsCodes(body);
}

}  // namespace velmora
