// Decoding bytes of a named character set into UTF-8: our own table and decoders on both builds,
// the rare legacy sets through the system (ICU on Linux, the code pages on Windows).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Names match as the IANA registry's names and aliases do, case and punctuation aside ("utf8"
// is UTF-8). Empty when the set is unknown (a name with a NUL byte names none); with US-ASCII the bytes pass unchanged. Malformed
// input becomes U+FFFD, one for each maximal ill-formed part.
std::optional<std::string> DecodeCharset(std::string_view charsetName, std::string_view bytes);

}  // namespace velmora
