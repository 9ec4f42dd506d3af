#include "ui/qt/own_assets.h"

namespace velmora {

QImage BuiltInPicture() {
    return QImage(":/velmora/builtin_picture_32.png");
}

QIcon ProgramIcon() {
    return QIcon(":/velmora/program_icon_128.png");
}

}  // namespace velmora
