// Whether the window toolkit can reach a display; asked before it is started, as starting it
// without one would abort the program.
#pragma once

#include <memory>

namespace velmora {

// An open connection to the display, held while the toolkit opens its own: an X server that is
// still closing one connection of a client can refuse that client's next one.
class TDisplayHold {
public:
    virtual ~TDisplayHold() = default;
};

// A hold on the X server at $DISPLAY, tried a few times before giving up; an empty hold when
// QT_QPA_PLATFORM names a platform other than xcb (such as offscreen), which needs no X server;
// nullptr when no display answers.
std::unique_ptr<TDisplayHold> HoldDisplay();

}  // namespace velmora
