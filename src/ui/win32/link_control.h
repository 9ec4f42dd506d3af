// A static control made a link, as the Qt part's clickable label: a click, Space or Return runs its
// handler (a held key once), and a focus frame goes round it while it has the focus. Its colour
// and cursor stay its parent's to give, as for every static control.
#pragma once

#include <windows.h>

#include <functional>

namespace velmora {

class TLinkControl {
public:
    // Makes label, a static control made with SS_NOTIFY, a link that runs open; it lives as long
    // as the control.
    static void Attach(HWND label, std::function<void()> open);

private:
    explicit TLinkControl(std::function<void()> open) : open_(std::move(open)) {}

    static LRESULT CALLBACK Proc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
    // The link's own messages, ahead of the static control's; the rest goes on to it.
    LRESULT Handle(HWND link, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND link, HDC dc);

    std::function<void()> open_;
};

}  // namespace velmora
