// How a response body becomes the descriptor text: the choice of its character set and the
// decoding, kept as UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct TBodyCharset {
    std::string name;          // empty: each byte stands for the character of the same code
    std::size_t markSize = 0;  // bytes of a byte-order mark that chose the set, not part of the text
};

// XML media types (application/xml, -external-parsed-entity, -dtd, and non-text "+xml" types)
// take the set their document declares by byte-order mark or XML declaration, UTF-8 when none;
// the others take the charset parameter, or without one US-ASCII for text/xml,
// text/xml-external-parsed-entity and text "+xml" types, ISO-8859-1 for other text types.
// No Content-Type, or a non-text type without charset, gives the empty name.
TBodyCharset BodyCharset(std::optional<std::string_view> contentType, std::string_view body);

// The body decoded by BodyCharset as UTF-8. A set the converter doesn't know counts as the empty
// name; with US-ASCII the bytes pass unchanged.
std::string BodyToText(std::optional<std::string_view> contentType, std::string_view body);

}  // namespace velmora
