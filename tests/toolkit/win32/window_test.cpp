// The window as the Win32 toolkit builds it: frame, place, layout, looks.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <ostream>
#include <vector>

#include "png_bytes.h"
#include "recording_form.h"
#include "toolkit/maker.h"
#include "window_fixture.h"

namespace velmora {
namespace {

using test::PlaceInParent;

class Win32Window : public test::Win32WindowFixture {};

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

std::string Printed(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

RECT At(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

bool Bold(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font.lfWeight >= FW_BOLD;
}

TEST_F(Win32Window, IsAFixedTopmostDialogCentredOnTheDesktopWithTheFocusOnPanel1) {
    WhileShown({[this] {
        HWND window = Form();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(test::TextOf(window), "Quaderno - Velmora");
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
        EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOPMOST), WS_EX_DLGMODALFRAME | WS_EX_TOPMOST);

        RECT client;
        GetClientRect(window, &client);
        EXPECT_TRUE(Same(client, At(0, 0, 374, 299))) << Printed(client);

        // Its border offers no sizing, not even at the corner.
        RECT frame;
        GetWindowRect(window, &frame);
        const LRESULT corner = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(frame.right - 1, frame.bottom - 1));
        EXPECT_TRUE(corner != HTBOTTOMRIGHT && corner != HTBOTTOM && corner != HTRIGHT) << corner;

        // Its frame's centre is the centre of the rectangle spanning every monitor.
        const int desktopX = GetSystemMetrics(SM_XVIRTUALSCREEN) * 2 + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int desktopY = GetSystemMetrics(SM_YVIRTUALSCREEN) * 2 + GetSystemMetrics(SM_CYVIRTUALSCREEN);
        EXPECT_LE(std::abs(frame.left + frame.right - desktopX), 1) << Printed(frame);
        EXPECT_LE(std::abs(frame.top + frame.bottom - desktopY), 1) << Printed(frame);

        EXPECT_EQ(FocusName(), "Panel1");
    }});
}

TEST_F(Win32Window, PanelsGroupBoxAndButtonStandWhereTheLayoutSays) {
    WhileShown({[this] {
        HWND panel1 = Control("Panel1");
        HWND panel2 = Control("Panel2");
        ASSERT_NE(panel2, nullptr);
        EXPECT_TRUE(Same(PlaceInParent(panel1), At(0, 0, 374, 279))) << Printed(PlaceInParent(panel1));
        // The footer covers the last 3 rows of Panel1 and lies over it.
        EXPECT_TRUE(Same(PlaceInParent(panel2), At(0, 276, 374, 23))) << Printed(PlaceInParent(panel2));
        EXPECT_EQ(GetWindow(panel2, GW_HWNDNEXT), panel1);

        HWND groupBox1 = Control("GroupBox1");
        EXPECT_EQ(GetParent(groupBox1), panel1);
        EXPECT_TRUE(Same(PlaceInParent(groupBox1), At(13, 128, 349, 112))) << Printed(PlaceInParent(groupBox1));
        EXPECT_EQ(GetWindowLongW(groupBox1, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
        EXPECT_TRUE(Bold(groupBox1));

        // A plain push button: neither default nor cancel.
        HWND button1 = Control("Button1");
        EXPECT_EQ(GetParent(button1), panel1);
        EXPECT_TRUE(Same(PlaceInParent(button1), At(280, 248, 75, 25))) << Printed(PlaceInParent(button1));
        EXPECT_EQ(GetWindowLongW(button1, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_NE(GetDlgCtrlID(button1), IDOK);
        EXPECT_NE(GetDlgCtrlID(button1), IDCANCEL);
        EXPECT_FALSE(Bold(button1));
    }});
}

// The height of a line in control's font.
LONG LineHeight(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

// The size control's caption takes in its own font.
SIZE CaptionSize(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const std::wstring text = WideFromUtf8(test::TextOf(control));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size;
}

// control of the window's controls stands where its entry says at dpi, within a pixel of the
// design scaled (exactly at the design's own DPI), and its caption fits it. A group box's children
// stand beside it, in its parent, placed from its client area: inside its frame, below its caption.
void ExpectPlaced(const std::map<std::string, HWND>& controls, const TControl& control, int clientHeight, UINT dpi) {
    const auto scaled = [dpi](int value) { return MulDiv(value, static_cast<int>(dpi), 96); };
    const LONG tolerance = dpi == 96 ? 0 : 1;
    HWND window = controls.at(control.name);
    POINT origin{0, 0};
    HWND parent =
        control.parent.empty() ? test::ThreadWindow("VelmoraMainForm") : controls.at(std::string(control.parent));
    if (InGroupBox(control)) {
        const RECT box = PlaceInParent(parent);
        origin = {box.left + scaled(2), box.top + LineHeight(parent)};
        parent = GetParent(parent);
    }
    EXPECT_EQ(GetParent(window), parent);

    const TDesignRect design = PlaceOf(control, clientHeight);
    RECT expected =
        At(origin.x + scaled(design.left), origin.y + scaled(design.top), scaled(design.width), scaled(design.height));
    const SIZE caption = CaptionSize(window);
    if (control.kind == TControlKind::ckLabel) {
        // Sized to its caption.
        expected.right = expected.left + caption.cx;
        expected.bottom = expected.top + caption.cy;
    }
    const RECT place = PlaceInParent(window);
    const bool within =
        std::abs(place.left - expected.left) <= tolerance && std::abs(place.top - expected.top) <= tolerance &&
        std::abs(place.right - expected.right) <= tolerance && std::abs(place.bottom - expected.bottom) <= tolerance;
    EXPECT_TRUE(within) << Printed(place) << " not " << Printed(expected);
    EXPECT_LE(caption.cx, place.right - place.left) << "the caption is cut";
}

// Every control as its entry in the window's table says: parent, place, caption, look, cursor.
TEST_F(Win32Window, EveryControlIsAsItsTableEntrySays) {
    const COLORREF linkBlue = RGB(0, 128, 192);
    WhileShown({[&] {
        const auto controls = Controls();
        const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
        for (const TControl& control : MainFormControls) {
            if (control.kind == TControlKind::ckPicture) continue;
            SCOPED_TRACE(control.name);
            ASSERT_EQ(controls.count(control.name), 1u);
            HWND window = controls.at(control.name);
            ExpectPlaced(controls, control, form.ClientHeight, 96);

            if (control.kind != TControlKind::ckPanel) {
                EXPECT_EQ(test::TextOf(window), CaptionOf(control, form));
            }
            EXPECT_EQ(Bold(window), control.bold);
            if (control.kind == TControlKind::ckLabel) {
                const auto pixels = test::Drawn(window);
                const COLORREF colour = control.colour
                                            ? RGB(control.colour->red, control.colour->green, control.colour->blue)
                                            : GetSysColor(COLOR_BTNTEXT);
                EXPECT_NE(std::find(pixels.begin(), pixels.end(), colour), pixels.end())
                    << "drawn in " << std::hex << colour;
                if (!control.colour) {
                    EXPECT_EQ(std::find(pixels.begin(), pixels.end(), linkBlue), pixels.end());
                }
            }

            // The cursor the control asks for when the mouse is over it.
            SetCursor(nullptr);
            SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            EXPECT_EQ(GetCursor() == hand, control.handCursor);
        }
    }});
}

// A click on each control runs the handler its entry names, and no other.
TEST_F(Win32Window, EachClickRunsTheHandlerTheTableNames) {
    ASSERT_NE(application.StartedToolkit(), nullptr);
    test::TRecordingForm recording;
    {
        TWin32MainWindow window(recording);
        const auto controls = Controls(FindWindowW(L"VelmoraMainForm", nullptr));
        for (const TControl& control : MainFormControls) {
            if (control.kind == TControlKind::ckPicture) continue;
            SCOPED_TRACE(control.name);
            HWND made = controls.at(control.name);
            recording.clicked.clear();
            if (test::ClassOf(made) == "Button") {
                SendMessageW(made, BM_CLICK, 0, 0);
            } else {
                SendMessageW(made, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
                SendMessageW(made, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
            }
            const std::string handler = test::TRecordingForm::HandlerName(control.onClick);
            EXPECT_EQ(recording.clicked,
                      handler.empty() ? std::vector<std::string>{} : std::vector<std::string>{handler});
        }
    }
    // The window's end asks the message loop to end: there is none here.
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

// The numbers and looks a reader of the window sees, pinned apart from the table: the red line
// of the new version and the footer.
TEST_F(Win32Window, ShowsTheNewVersionInRedAndTheFooterBelow) {
    const COLORREF linkBlue = RGB(0, 128, 192);
    struct TCase {
        const char* name;
        POINT position;
        const char* caption;
        bool bold;
        std::optional<COLORREF> colour;
    };
    const TCase cases[] = {
        {"Lappversavail", {-1, -1}, "Nuova versione: 1.2.0.0", true, RGB(255, 0, 0)},
        {"lvelmora", {8, 4}, "Velmora (1.0.0.10)", true, linkBlue},
        {"Label6", {164, 4}, MakerName, false, std::nullopt},
        {"Label5", {264, 4}, MakerHost, false, linkBlue},
    };
    WhileShown({[&] {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            HWND label = Control(c.name);
            ASSERT_NE(label, nullptr);
            if (c.position.x >= 0) {
                EXPECT_EQ(PlaceInParent(label).left, c.position.x);
                EXPECT_EQ(PlaceInParent(label).top, c.position.y);
                EXPECT_EQ(GetParent(label), Control("Panel2"));
            }
            EXPECT_EQ(test::TextOf(label), c.caption);
            EXPECT_EQ(Bold(label), c.bold);
            const auto pixels = test::Drawn(label);
            const COLORREF colour = c.colour.value_or(GetSysColor(COLOR_BTNTEXT));
            EXPECT_NE(std::find(pixels.begin(), pixels.end(), colour), pixels.end())
                << "drawn in " << std::hex << colour;
        }
    }});
}

// The group box's labels stand in its client area: inside its frame, below its caption, and
// apart from each other as the layout says.
TEST_F(Win32Window, GroupBoxLabelsStandInItsClientArea) {
    WhileShown({[this] {
        const RECT groupBox1 = PlaceInParent(Control("GroupBox1"));
        const RECT versionAvailable = PlaceInParent(Control("Lappversavail"));
        const RECT webPage = PlaceInParent(Control("Lappwebpage"));
        const POINT client{versionAvailable.left - 6, versionAvailable.top - 16};
        EXPECT_EQ(webPage.left - client.x, 6);
        EXPECT_EQ(webPage.top - client.y, 48);

        const LONG lineHeight = LineHeight(Control("GroupBox1"));
        EXPECT_GE(client.y, groupBox1.top + lineHeight);
        EXPECT_LE(client.y, groupBox1.top + lineHeight + 4);
        EXPECT_GT(client.x, groupBox1.left);
        EXPECT_LE(client.x, groupBox1.left + 4);
        EXPECT_LT(webPage.bottom, groupBox1.bottom);
    }});
}

TEST_F(Win32Window, CaptionsAreShownAsTheyAre) {
    form.Lappname = "Quaderno & co";
    form.Lappdesc = "Appunti \xC3\xA0 portata di mano";  // à
    WhileShown({[this] {
        HWND name = Control("Lappname");
        ASSERT_NE(name, nullptr);
        // An "&" is shown, not taken as a mnemonic.
        EXPECT_NE(GetWindowLongW(name, GWL_STYLE) & SS_NOPREFIX, 0);
        EXPECT_EQ(test::TextOf(name), "Quaderno & co");
        EXPECT_EQ(test::TextOf(Control("Lappdesc")), "Appunti \xC3\xA0 portata di mano");
    }});
}

// Image1's box is 45 x 40 at 11, 16 in Panel1; the picture fills as much of it as its proportions
// allow, from the box's top-left corner.
struct TPictureCase {
    SIZE picture;
    SIZE shown;
    friend void PrintTo(const TPictureCase& c, std::ostream* out) {
        *out << c.picture.cx << "x" << c.picture.cy << " shown " << c.shown.cx << "x" << c.shown.cy;
    }
};

class Win32WindowPicture : public test::Win32WindowFixture, public testing::WithParamInterface<TPictureCase> {};

TEST_P(Win32WindowPicture, IsScaledToFitAndDrawnFromTheTopLeftCorner) {
    const auto [picture, shown] = GetParam();
    const std::vector<std::uint32_t> red(static_cast<std::size_t>(picture.cx * picture.cy), 0xFF0000);
    form.Image1 = TPicture(test::StoredRgbPng(picture.cx, picture.cy, red), "png");
    std::vector<COLORREF> drawn;
    WhileShown({[&] { drawn = test::Drawn(Control("Panel1")); }});
    ASSERT_EQ(drawn.size(), 374u * 279u);
    const auto at = [&](LONG x, LONG y) { return drawn[static_cast<std::size_t>(y * 374 + x)]; };
    EXPECT_EQ(at(11, 16), RGB(255, 0, 0));
    EXPECT_EQ(at(11 + shown.cx - 1, 16 + shown.cy - 1), RGB(255, 0, 0));
    EXPECT_NE(at(11 + shown.cx, 16), RGB(255, 0, 0));
    EXPECT_NE(at(11, 16 + shown.cy), RGB(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Win32WindowPicture,
                         testing::Values(TPictureCase{{90, 40}, {45, 20}},   // wide: the width decides
                                         TPictureCase{{20, 80}, {10, 40}}),  // tall: the height decides
                         [](const testing::TestParamInfo<TPictureCase>& c) {
                             return std::to_string(c.param.picture.cx) + "x" + std::to_string(c.param.picture.cy);
                         });

// The close box, as the title bar sends it, ends the message loop and takes the window away.
TEST_F(Win32Window, CloseBoxEndsTheMessageLoop) {
    WhileShown({[] { PostMessageW(Form(), WM_SYSCOMMAND, SC_CLOSE, 0); },
                [] { ADD_FAILURE() << "the close box must end the message loop"; }});
    EXPECT_EQ(Form(), nullptr);
    EXPECT_TRUE(opened.empty());
}

// From another window of the desktop and back, the focus is where it was.
TEST_F(Win32Window, FocusIsKeptWhileAnotherWindowIsActive) {
    HWND other = nullptr;
    WhileShown({[] { test::Press(VK_TAB); },
                [this, &other] {
                    ASSERT_EQ(FocusName(), "Label8");
                    other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), nullptr);
                    SetActiveWindow(other);
                    EXPECT_EQ(GetActiveWindow(), other);
                    SetActiveWindow(Form());
                    EXPECT_EQ(FocusName(), "Label8");
                    DestroyWindow(other);
                }});
}

// The window at a monitor's DPI, as the system tells it with WM_DPICHANGED: the design scaled by
// dpi / 96 as MulDiv rounds, fonts at that DPI, and the frame the system suggests.
class Win32WindowDpi : public test::Win32WindowFixture, public testing::WithParamInterface<UINT> {};

TEST_P(Win32WindowDpi, LaysItselfOutAgainAtTheNewDpi) {
    const UINT dpi = GetParam();
    const auto scaled = [dpi](int value) { return MulDiv(value, static_cast<int>(dpi), 96); };
    // A picture of the box's proportions fills the box.
    const std::vector<std::uint32_t> red(90u * 80u, 0xFF0000);
    form.Image1 = TPicture(test::StoredRgbPng(90, 80, red), "png");
    WhileShown({[&] {
        HWND window = Form();
        ASSERT_NE(window, nullptr);
        RECT frame;
        GetWindowRect(window, &frame);
        RECT client;
        GetClientRect(window, &client);
        // What the system suggests: the scaled client area in this window's frame, elsewhere.
        const RECT suggested = At(40, 30, scaled(374) + (frame.right - frame.left) - client.right,
                                  scaled(299) + (frame.bottom - frame.top) - client.bottom);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

        GetWindowRect(window, &frame);
        EXPECT_TRUE(Same(frame, suggested)) << Printed(frame);
        GetClientRect(window, &client);
        EXPECT_LE(std::abs(client.right - scaled(374)), 1) << Printed(client);
        EXPECT_LE(std::abs(client.bottom - scaled(299)), 1) << Printed(client);

        // The system's message font, at the system's DPI, brought to dpi.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
        HDC screen = GetDC(nullptr);
        const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        const LONG fontHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi);
        const auto controls = Controls();
        for (const TControl& control : MainFormControls) {
            if (control.kind == TControlKind::ckPicture) continue;
            SCOPED_TRACE(control.name);
            ExpectPlaced(controls, control, form.ClientHeight, dpi);
            if (control.kind == TControlKind::ckPanel) continue;
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(controls.at(control.name), WM_GETFONT, 0, 0)), sizeof(font),
                       &font);
            EXPECT_EQ(font.lfHeight, fontHeight) << "the font is not at " << dpi << " dpi";
        }

        // No caption is hidden under another, and each lies inside what holds it: its group box, else
        // its parent's client area.
        for (const TControl& control : MainFormControls) {
            if (control.kind != TControlKind::ckLabel && control.kind != TControlKind::ckButton) continue;
            SCOPED_TRACE(control.name);
            const RECT place = PlaceInParent(controls.at(control.name));
            RECT holder;
            if (InGroupBox(control)) {
                holder = PlaceInParent(controls.at(std::string(control.parent)));
            } else {
                GetClientRect(GetParent(controls.at(control.name)), &holder);
            }
            RECT outside;
            UnionRect(&outside, &holder, &place);
            EXPECT_TRUE(Same(outside, holder)) << Printed(place) << " outside " << Printed(holder);
            for (const TControl& other : MainFormControls) {
                if (&other == &control || other.kind != TControlKind::ckLabel || controls.count(other.name) == 0)
                    continue;
                HWND otherWindow = controls.at(other.name);
                if (GetParent(otherWindow) != GetParent(controls.at(control.name))) continue;
                const RECT otherPlace = PlaceInParent(otherWindow);
                RECT common;
                EXPECT_FALSE(IntersectRect(&common, &place, &otherPlace)) << "under " << other.name;
            }
        }

        // The picture box is 45 x 40 scaled, at 11, 16 scaled in Panel1, and the picture fills it.
        const auto drawn = test::Drawn(controls.at("Panel1"));
        const LONG width = scaled(374);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(width * scaled(279)));
        const auto at = [&](LONG x, LONG y) { return drawn[static_cast<std::size_t>(y * width + x)]; };
        const LONG left = scaled(11);
        const LONG top = scaled(16);
        EXPECT_EQ(at(left, top), RGB(255, 0, 0));
        EXPECT_EQ(at(left + scaled(45) - 1, top + scaled(40) - 1), RGB(255, 0, 0));
        EXPECT_NE(at(left + scaled(45), top), RGB(255, 0, 0));
        EXPECT_NE(at(left, top + scaled(40)), RGB(255, 0, 0));
    }});
}

INSTANTIATE_TEST_SUITE_P(Displays, Win32WindowDpi, testing::Values(96u, 120u, 144u, 192u),
                         [](const testing::TestParamInfo<UINT>& c) { return std::to_string(c.param) + "dpi"; });

}  // namespace
}  // namespace velmora
