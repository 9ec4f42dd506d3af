#include "ui/own_assets.h"

namespace velmora {

// Until the build stores its own version and pictures these answer empty.
std::string OwnVersion() {
    return {};
}

QImage BuiltInPicture() {
    return {};
}

QIcon ProgramIcon() {
    return {};
}

}  // namespace velmora
