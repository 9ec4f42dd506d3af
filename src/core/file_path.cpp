#include "core/file_path.h"

#include <type_traits>

#include "core/utf16_text.h"

namespace velmora {

std::filesystem::path SystemPath(std::string_view path) {
    // Wide paths are Windows' own, whose wchar_t is a UTF-16 unit.
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
        return std::filesystem::path(WideFromUtf8(path));
    } else {
        return std::filesystem::path(path);
    }
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace velmora
