// Feeds arbitrary texts and tag names to the tag lookup and checks what it returns is really there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/tagged_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // First byte: length of the tag name, the rest: the text.
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t nameLength = data[0] % 17 <= rest.size() ? data[0] % 17 : rest.size();
    const std::string_view tagName = rest.substr(0, nameLength);
    const std::string_view text = rest.substr(nameLength);

    const std::string value = velmora::GetValueFromTag(tagName, text);
    if (value.empty()) return 0;
    const std::string tagged = "<" + std::string(tagName) + ">" + value + "</" + std::string(tagName) + ">";
    if (text.find(tagged) == std::string_view::npos) std::abort();
    return 0;
}
