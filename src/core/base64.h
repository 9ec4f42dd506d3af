// Standard base64 (with padding), the form keys and signatures are written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The bytes text stands for; none unless text is base64 in its one canonical form: groups of four
// from the standard alphabet, "=" padding only at the end, and the padded group's unused bits zero.
std::optional<std::string> DecodeBase64(std::string_view text);

std::string EncodeBase64(std::string_view bytes);

}  // namespace velmora
