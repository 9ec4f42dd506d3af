// The main form as a plain Win32 window, built from the table of its controls: a fixed dialog frame
// on top of every window, Panel1 with the labels, the group box, the picture and "Chiudi", and the
// footer Panel2 over its last rows. The links are reached by Tab and opened with Space or Return,
// as the keyboard reaches buttons. The design is scaled to the DPI of the monitor the window is on,
// as a dialog is, and laid out again when that DPI changes.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "toolkit/form_view.h"
#include "toolkit/main_form_controls.h"
#include "toolkit/win32/display_dpi.h"
#include "toolkit/win32/wic_picture.h"

namespace velmora {

class TWin32MainWindow {
public:
    // Each control's id: this plus its entry's index in the table. The picture is no window: its
    // parent paints it.
    static constexpr int FirstControlId = 100;

    // Registers the window classes; false when the system has no display to make windows on.
    static bool Register();

    explicit TWin32MainWindow(TFormView& form);
    ~TWin32MainWindow();
    TWin32MainWindow(const TWin32MainWindow&) = delete;
    TWin32MainWindow& operator=(const TWin32MainWindow&) = delete;

    // Shows the window centred on the whole desktop, with the focus on the first focus's control.
    void ShowOnDesktop();

    // Moves the focus on a Tab (back on Shift+Tab) pressed in the window, in reading order:
    // Panel1, the links and "Chiudi". True when message was that key and is handled; the message
    // loop then passes it on no further.
    bool HandleTab(const MSG& message);

private:
    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // What the form and its panels handle alike: the labels' colours, the hand cursor, the button.
    bool HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    HWND AddControl(const TControl& control, HWND parent, int id);
    // New fonts at the window's DPI; the old ones are the caller's to delete.
    void MakeFonts();
    // Sets the window's size and every control's place and size at the window's DPI: the design's
    // scaled, a label's its caption's in its font.
    void LayOut();
    void ReadPicture(SIZE box);
    // Lays the window out again at dpi, in the frame suggested.
    void MoveToDpi(UINT dpi, const RECT& suggested);
    void PaintPicture(HDC dc);
    HFONT FontOf(const TControl& control) const { return control.bold ? boldFont_ : font_; }
    // The table's entry of a control of the window; nullptr for any other.
    const TControl* EntryOf(HWND control) const;

    TFormView& form_;
    UINT dpi_ = DesignDpi;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    HBRUSH background_ = nullptr;
    HWND window_ = nullptr;
    HWND firstFocus_ = nullptr;
    HWND lastFocus_ = nullptr;
    // By the table's index; nullptr for the picture.
    std::vector<HWND> controls_;
    // The picture's parent, which paints it, and where in it.
    RECT pictureBox_{};
    TBitmap picture_;
    std::vector<HWND> tabOrder_;
};

}  // namespace velmora
