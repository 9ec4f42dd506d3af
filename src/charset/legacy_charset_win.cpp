#include "charset/legacy_charset.h"

#include "charset/unicode_decoding.h"

#include <windows.h>

namespace velmora {

// The system's code page; empty when this Windows lacks it (Wine has no GB18030, for one).
std::optional<std::string> DecodeLegacyCharset(std::string_view, std::optional<unsigned> codePage,
                                               std::string_view bytes) {
    if (!codePage || !IsValidCodePage(*codePage)) return std::nullopt;
    if (bytes.empty()) return std::string();
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(*codePage, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(*codePage, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(units.data()), length);
    return Utf8FromUtf16(units);
}

}  // namespace velmora
