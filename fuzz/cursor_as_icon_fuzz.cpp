// Feeds arbitrary bytes to the reading of a cursor file as an icon file: the same bytes come
// back, with only the type field of a cursor's header turned to an icon's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "picture/cursor_as_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Check;
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    const std::string_view bytes = copy.View();
    const std::string icon = velmora::IconOfCursor(bytes);
    Check(icon.size() == bytes.size(), "every byte comes back");
    const bool cursor = bytes.size() >= 4 && bytes.substr(2, 2) == std::string_view("\2\0", 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char expected = cursor && i == 2 ? '\1' : bytes[i];
        Check(icon[i] == expected, "only a cursor's type field changes, to an icon's");
    }
    return 0;
}
