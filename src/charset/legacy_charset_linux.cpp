// The Linux build's legacy sets: ICU's converters, the folder's or the system's ICU opened when
// such a set is first met.
#include "charset/legacy_charset.h"

#include "charset/icu_converters.h"
#include "platform/executable_path.h"

#include <unicode/uversion.h>

namespace velmora {

std::optional<std::string> DecodeLegacyCharset(std::string_view charsetName, std::optional<unsigned>,
                                               std::string_view bytes) {
    static TIcuConverters converters(IcuCandidates(ExecutableFolder(), VELMORA_ICU_LIBRARY, U_ICU_VERSION_MAJOR_NUM));
    return converters.Decode(charsetName, bytes);
}

}  // namespace velmora
