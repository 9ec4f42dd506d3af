/*
 * Works by plain substring search without regard to nesting: for tag A, "<A>x<A>y</A>" gives
 * "x<A>y". An empty value and a missing tag give the same result.
 */
#include "core/tagged_text.h"

namespace velmora {

std::string GetValueFromTag(std::string_view tagName, std::string_view text) {
    const std::string tagOpen = "<" + std::string(tagName) + ">";
    const std::string tagClose = "</" + std::string(tagName) + ">";
    const std::size_t posOpen = text.find(tagOpen);
    if (posOpen == std::string_view::npos) return {};
    const std::size_t valueStart = posOpen + tagOpen.size();
    const std::size_t posClose = text.find(tagClose, valueStart);
    if (posClose == std::string_view::npos) return {};
    return std::string(text.substr(valueStart, posClose - valueStart));
}

}  // namespace velmora
