// Reading a picture with Qt's reader: the icon's bytes as the check read them, and the program's
// own pictures.
#pragma once

#include <QImage>
#include <QString>

#include "toolkit/picture.h"

namespace velmora {

// Reads picture's bytes in its format alone: content of another format is not read, and no other
// reader is loaded to guess it. A picture with no format is recognised by its content. A null
// image when they can't be read, with the reader's reason in reason when given.
QImage ReadPicture(const TPicture& picture, QString* reason = nullptr);

// The PNG picture at path (a file or one of the program's resources), read as PNG alone.
QImage ReadPngPicture(const QString& path);

}  // namespace velmora
