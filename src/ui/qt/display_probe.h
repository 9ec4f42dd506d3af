// Whether the window toolkit can reach a display; asked before it is started, as starting it
// without one would abort the program.
#pragma once

namespace velmora {

// True when an X server answers at $DISPLAY, or when QT_QPA_PLATFORM names a platform other
// than xcb (such as offscreen), which needs no X server.
bool DisplayReachable();

}  // namespace velmora
