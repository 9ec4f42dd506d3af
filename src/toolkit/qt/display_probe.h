// Whether the window toolkit can reach a display, and which; asked before it is started, as
// starting it without one would abort the program.
#pragma once

#include <memory>

namespace velmora {

// An open connection to the display, held while the toolkit opens its own: an X server that is
// still closing one connection of a client can refuse that client's next one.
class TDisplayHold {
public:
    virtual ~TDisplayHold() = default;

    // The Qt platform that reaches the display ("xcb", "wayland"); nullptr to leave the choice
    // to Qt (QT_QPA_PLATFORM names one).
    virtual const char* Platform() const = 0;
};

// The display the window goes to:
// - with QT_QPA_PLATFORM naming a platform other than xcb (such as offscreen), an empty hold
//   and that platform, left to Qt;
// - the X server at $DISPLAY when it answers, tried a few times before giving up; on a Wayland
//   desktop that is XWayland, where the window can stay on top and be centred;
// - else the Wayland compositor at $WAYLAND_DISPLAY when it accepts a connection;
// nullptr when no display answers.
std::unique_ptr<TDisplayHold> HoldDisplay();

}  // namespace velmora
