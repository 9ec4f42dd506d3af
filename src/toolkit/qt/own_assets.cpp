#include "toolkit/qt/own_assets.h"

#include <QPixmap>

#include "toolkit/qt/qt_picture_file.h"

namespace velmora {

QImage BuiltInPicture() {
    return ReadPngPicture(":/velmora/builtin_picture_32.png");
}

QIcon ProgramIcon() {
    return QIcon(QPixmap::fromImage(ReadPngPicture(":/velmora/program_icon_128.png")));
}

}  // namespace velmora
