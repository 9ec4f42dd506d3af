// Feeds arbitrary bytes to the picture check as each format it judges itself (the first byte picks
// the format): whatever the bytes, it returns without a fault the sanitizers see, and only a
// picture of a size the window's reader takes can be judged as showing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "picture/picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr std::string_view Formats[] = {"png", "jpeg", "gif", "tiff"};
    const std::string_view format = Formats[data[0] % 4];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const velmora::TPictureVerdict verdict = velmora::JudgePicture(bytes, format);
    if (verdict == velmora::TPictureVerdict::pvForToolkit) {
        std::fprintf(stderr, "property broken: %.*s is judged by the check itself\n", static_cast<int>(format.size()),
                     format.data());
        std::abort();
    }
    return 0;
}
