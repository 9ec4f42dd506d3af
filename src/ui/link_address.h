// How a link's text becomes the address handed to the browser.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Which schemes a link may open: a descriptor comes from the network and may be forged, so its
// address opens only on the web; the local configuration and fixed texts may name any scheme.
enum class TLinkSchemes { lsAny, lsWebOnly };

// The address to open for text; empty when nothing must open (an empty text, or a scheme other
// than http and https under lsWebOnly, or a path that names no host). A text without a scheme is
// taken as an http address: "www.example.com/x" and "//www.example.com/x" as "http://www.example.com/x".
std::string LinkAddress(std::string_view text, TLinkSchemes schemes);

}  // namespace velmora
