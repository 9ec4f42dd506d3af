// The character sets beyond Unicode, US-ASCII and ISO-8859-1, which the program does not decode
// itself: on Linux through ICU, opened only when such a set is first met, on Windows through the
// system's code pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The bytes of the set named charsetName as UTF-8; codePage is the table's code page for the name,
// empty when the table doesn't hold it. Empty when the set is unknown here. On Linux throws
// TFailure "Unable to load ICU to decode the character set <name>: <reason>" when ICU can't be
// loaded.
std::optional<std::string> DecodeLegacyCharset(std::string_view charsetName, std::optional<unsigned> codePage,
                                               std::string_view bytes);

}  // namespace velmora
