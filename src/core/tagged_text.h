// Lookup of a value in tagged text: "<Key>value</Key>", the format of the configuration and the descriptor.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The bytes between the first "<tagName>" and the first "</tagName>" after it, unchanged;
// empty when either tag is absent. Case-sensitive; nothing else of the text is interpreted.
std::string GetValueFromTag(std::string_view tagName, std::string_view text);

}  // namespace velmora
