// The main form as a plain Win32 window: a fixed dialog frame on top of every window, Panel1 with
// the labels, the group box, the picture and "Chiudi", and the footer Panel2 over its last rows.
#pragma once

#include <windows.h>

#include <map>
#include <string>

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

private:
    struct TLabelLook {
        bool bold = false;
        COLORREF colour = 0;
        bool coloured = false;
    };

    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // What the form and its panels handle alike: the labels' colours and clicks, the hand cursor.
    bool HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND AddPanel(int top, int height);
    HWND AddLabel(HWND parent, POINT position, const std::string& caption, TLabelLook look, void (TFormView::*onClick)() = nullptr);
    void PaintPicture(HDC dc);

    TFormView& form_;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    HBRUSH background_ = nullptr;
    HWND window_ = nullptr;
    HWND panel1_ = nullptr;
    TBitmap picture_;
    std::map<HWND, TLabelLook> looks_;
    std::map<HWND, void (TFormView::*)()> links_;
};

}  // namespace velmora
