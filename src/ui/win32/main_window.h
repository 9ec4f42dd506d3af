// The main form as a plain Win32 window: a fixed dialog frame on top of every window, Panel1 with
// the labels, the group box, the picture and "Chiudi", and the footer Panel2 over its last rows.
// The links are reached by Tab and opened with Space or Return, as the keyboard reaches buttons.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "toolkit/form_view.h"
#include "ui/win32/wic_picture.h"

namespace velmora {

class TMainWindow {
public:
    // Registers the window classes; false when the system has no display to make windows on.
    static bool Register();

    explicit TMainWindow(TFormView& form);
    ~TMainWindow();
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    // Shows the window centred on the whole desktop, with the focus on Panel1.
    void ShowOnDesktop();

    // Moves the focus on a Tab (back on Shift+Tab) pressed in the window, in reading order:
    // Panel1, the links and "Chiudi". True when message was that key and is handled; the message
    // loop then passes it on no further.
    bool HandleTab(const MSG& message);

private:
    struct TLabelLook {
        bool bold = false;
        COLORREF colour = 0;
        bool coloured = false;
    };

    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A link's own messages, ahead of the static control's: its keys and its focus frame.
    static LRESULT CALLBACK LinkProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    // What the form and its panels handle alike: the labels' colours and clicks, the hand cursor.
    bool HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND AddPanel(int top, int height);
    HWND AddLabel(HWND parent, POINT position, const std::string& caption, TLabelLook look, void (TFormView::*onClick)() = nullptr);
    void PaintPicture(HDC dc);
    // Runs link's click handler: a click, Space or Return.
    void OpenLink(HWND link);

    TFormView& form_;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    HBRUSH background_ = nullptr;
    HWND window_ = nullptr;
    HWND panel1_ = nullptr;
    HWND lastFocus_ = nullptr;
    TBitmap picture_;
    std::map<HWND, TLabelLook> looks_;
    std::map<HWND, void (TFormView::*)()> links_;
    std::vector<HWND> tabOrder_;
};

}  // namespace velmora
