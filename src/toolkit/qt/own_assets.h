// The program's own pictures the window shows: the one Image1 starts with and the window icon.
// The one place where they are wired to their compiled-in sources.
#pragma once

#include <QIcon>
#include <QImage>

namespace velmora {

// The built-in 32 x 32 picture of Image1, kept when "AppIcon" names no file.
QImage BuiltInPicture();

// The program's own icon, used for its windows.
QIcon ProgramIcon();

}  // namespace velmora
