// The Linux build's legacy sets: ICU's converters, ICU opened when such a set is first met.
#include "charset/legacy_charset.h"

#include "charset/icu_converters.h"

namespace velmora {

std::optional<std::string> DecodeLegacyCharset(std::string_view charsetName, std::optional<unsigned>,
                                               std::string_view bytes) {
    static TIcuConverters converters(VELMORA_ICU_LIBRARY);
    return converters.Decode(charsetName, bytes);
}

}  // namespace velmora
