/*
 * Gets the version through GetVersion without needing any Qt type.
 */
#include "ui/own_version.h"

#include "platform/getvers.h"

namespace velmora {

std::string OwnVersion() {
    std::string ownPath;
    return GetVersion(ownPath);
}

}  // namespace velmora
