// What a screen reader finds of a link control (a static control that notifies its clicks): an
// object of its own with the link role, its caption as its name, the states focusable, focused
// and linked, and the default action "Jump", which does what a click does. All else is the
// system's standard object for the control.
#pragma once

#include <windows.h>

namespace velmora {

// Returns link's WM_GETOBJECT into result when it asks for the client object; false for any
// other object, which the control's own procedure returns.
bool AnswerLinkObjectRequest(HWND link, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace velmora
