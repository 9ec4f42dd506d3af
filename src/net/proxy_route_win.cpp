// The Windows build's ways out: direct until the user's Internet settings are read here.
#include "net/proxy_route.h"

namespace velmora {

std::vector<std::optional<TProxy>> ProxyRoutesFor(const TUrl&) {
    return {std::nullopt};
}

}  // namespace velmora
