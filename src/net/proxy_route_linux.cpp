// The Linux build's ways out: curl's proxy variables.
#include "net/proxy_route.h"

namespace velmora {

std::vector<std::optional<TProxy>> ProxyRoutesFor(const TUrl&) {
    return {std::nullopt};
}

}  // namespace velmora
