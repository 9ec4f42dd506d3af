/*
 * Asks GetVersion for the version and takes both images from Qt resources, as their ":/" paths
 * show.
 */
#include "ui/own_assets.h"

#include "platform/getvers.h"

namespace velmora {

std::string OwnVersion() {
    std::string ownPath;
    return GetVersion(ownPath);
}

QImage BuiltInPicture() {
    return QImage(":/velmora/builtin_picture_32.png");
}

QIcon ProgramIcon() {
    return QIcon(":/velmora/program_icon_128.png");
}

}  // namespace velmora
