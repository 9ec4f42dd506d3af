// The program's own pieces the window shows: its version for the footer, the picture Image1
// starts with and the window icon. The one place where they are wired to their sources.
#pragma once

#include <QIcon>
#include <QImage>
#include <string>

namespace velmora {

// The program's own file version, shown in the footer as "Velmora (<version>)".
std::string OwnVersion();

// The built-in 32 x 32 picture of Image1, kept when "AppIcon" names no file.
QImage BuiltInPicture();

// The program's own icon, used for its windows.
QIcon ProgramIcon();

}  // namespace velmora
