// A static control made a link, as the Qt part's clickable label: Space or Return (a held key once)
// does what a click does, and a focus frame goes round it while it has the focus. A click, by
// mouse or key, reaches its parent as the static control's click notice (STN_CLICKED); its colour
// and cursor stay its parent's to give, as for every static control.
#pragma once

#include <windows.h>

namespace velmora {

// Makes label, a static control made with SS_NOTIFY, a link, for as long as the control lives.
void MakeLink(HWND label);

// Sends link's parent the notice a click sends, so every way of following a link opens the same.
void NotifyLinkClick(HWND link);

}  // namespace velmora
