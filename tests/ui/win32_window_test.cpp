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
#include "win32_window_fixture.h"

namespace velmora {
namespace {

using test::PlaceInParent;

// Adds nothing to the shared fixture. The name gives these cases a suite of their own, apart from
// the parameterised one below, which builds on the same fixture.
class Win32Window : public test::Win32WindowFixture {};

// RECT has no comparison of its own for EXPECT_EQ to use. All four edges must match exactly, with
// no tolerance.
bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Prints in the order of At's arguments, so a failure can be compared with the expected call:
// At(13, 128, 349, 112) reads "13,128 349x112".
std::string Printed(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

// A RECT keeps edges, not sizes, and its right and bottom lie one past the last pixel: At(0, 276,
// 374, 23) ends at 374 and 299.
RECT At(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// The zeroed LOGFONTW matters when the control has no font set: WM_GETFONT then answers null,
// GetObjectW fills nothing, and the weight of 0 counts as not bold.
bool Bold(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font.lfWeight >= FW_BOLD;
}

TEST_F(Win32Window, IsAFixedTopmostDialogCentredOnTheDesktopWithTheFocusOnPanel1) {
    WhileShown({[this] {
        HWND window = Form();
        // A failed ASSERT returns from this lambda only, which is enough to keep the checks below
        // from running on a null window.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(test::TextOf(window), "Quaderno - Velmora");
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        // WS_CAPTION is itself two bits, so the result is compared with the whole mask; a test for
        // non-zero would pass with just one of them set.
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
        EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOPMOST), WS_EX_DLGMODALFRAME | WS_EX_TOPMOST);

        RECT client;
        GetClientRect(window, &client);
        // The client area leaves out the border and the title bar, so this size holds whatever the
        // system's theme makes of the frame.
        EXPECT_TRUE(Same(client, At(0, 0, 374, 299))) << Printed(client);

        // Its border offers no sizing, not even at the corner.
        RECT frame;
        GetWindowRect(window, &frame);
        // WM_NCHITTEST takes screen coordinates, as GetWindowRect gives them. The right and bottom
        // edges are exclusive, so 1 is taken off each to hit the frame's last pixel.
        const LRESULT corner = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(frame.right - 1, frame.bottom - 1));
        EXPECT_TRUE(corner != HTBOTTOMRIGHT && corner != HTBOTTOM && corner != HTRIGHT) << corner;

        // Its frame's centre is the centre of the rectangle spanning every monitor.
        const int desktopX = GetSystemMetrics(SM_XVIRTUALSCREEN) * 2 + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int desktopY = GetSystemMetrics(SM_YVIRTUALSCREEN) * 2 + GetSystemMetrics(SM_CYVIRTUALSCREEN);
        // Both sides are twice a centre, which avoids halving odd numbers. On a desktop 1920 wide
        // starting at 0, a frame 381 wide at 769 gives 769 + 1150 = 1919 against 1920; the 1
        // allowed is that half pixel.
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
        // GW_HWNDNEXT is the sibling directly below in the z-order. This order is what lets the
        // footer hide the rows both panels share.
        EXPECT_EQ(GetWindow(panel2, GW_HWNDNEXT), panel1);

        HWND groupBox1 = Control("GroupBox1");
        EXPECT_EQ(GetParent(groupBox1), panel1);
        EXPECT_TRUE(Same(PlaceInParent(groupBox1), At(13, 128, 349, 112))) << Printed(PlaceInParent(groupBox1));
        // Button types are numbers within the masked bits, not separate flags, so they have to be
        // masked out and compared for equality.
        EXPECT_EQ(GetWindowLongW(groupBox1, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
        EXPECT_TRUE(Bold(groupBox1));

        // A plain push button: neither default nor cancel.
        HWND button1 = Control("Button1");
        EXPECT_EQ(GetParent(button1), panel1);
        EXPECT_TRUE(Same(PlaceInParent(button1), At(280, 248, 75, 25))) << Printed(PlaceInParent(button1));
        EXPECT_EQ(GetWindowLongW(button1, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        // Dialog keyboard handling turns Enter and Esc into the commands IDOK and IDCANCEL, so a
        // button with either id would answer those keys.
        EXPECT_NE(GetDlgCtrlID(button1), IDOK);
        EXPECT_NE(GetDlgCtrlID(button1), IDCANCEL);
        EXPECT_FALSE(Bold(button1));
    }});
}

TEST_F(Win32Window, LabelsHaveTheirPlaceCaptionAndLook) {
    const COLORREF linkBlue = RGB(0, 128, 192);
    struct TCase {
        const char* name;
        const char* parent;
        // A negative x means the place isn't checked in this table.
        POINT position;
        bool bold;
        // Without a value the label is expected in the system's button text colour, and must show
        // no pixel of the link blue.
        std::optional<COLORREF> colour;
        bool link;
    };
    // Lappversavail and Lappwebpage stand in GroupBox1's client area; see the case below.
    const TCase cases[] = {
        {"Lappname", "Panel1", {67, 16}, true, std::nullopt, false},
        {"Lappdesc", "Panel1", {67, 34}, false, std::nullopt, false},
        {"Lappvers", "Panel1", {67, 53}, false, std::nullopt, false},
        {"Label1", "Panel1", {11, 80}, false, std::nullopt, false},
        {"Label7", "Panel1", {88, 80}, false, std::nullopt, false},
        {"Label2", "Panel1", {27, 96}, false, std::nullopt, false},
        {"Label8", "Panel1", {88, 96}, false, linkBlue, true},
        {"Lappversavail", "Panel1", {-1, -1}, true, RGB(255, 0, 0), false},
        {"Lappwebpage", "Panel1", {-1, -1}, false, RGB(0, 0, 255), true},
        {"lvelmora", "Panel2", {8, 4}, true, linkBlue, true},
        {"Label6", "Panel2", {164, 4}, false, std::nullopt, false},
        {"Label5", "Panel2", {264, 4}, false, linkBlue, true},
    };
    WhileShown({[&] {
        const auto controls = Controls();
        const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Checked before at() is called for the label. A missing one ends the whole step, so
            // the labels after it in the table go unchecked.
            ASSERT_EQ(controls.count(c.name), 1u);
            HWND label = controls.at(c.name);
            EXPECT_EQ(GetParent(label), controls.at(c.parent));
            const RECT place = PlaceInParent(label);
            if (c.position.x >= 0) {
                EXPECT_EQ(place.left, c.position.x);
                EXPECT_EQ(place.top, c.position.y);
            }
            // Sized to its text.
            HDC dc = GetDC(label);
            // A fresh device context holds the system's default font, so the label's own is
            // selected before measuring. The previous one goes back before the release, so that
            // the label's font isn't left selected.
            HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
            // GetTextExtentPoint32W counts UTF-16 units, so the UTF-8 text is converted first and
            // the length is taken from the wide string.
            const std::wstring text = WideFromUtf8(test::TextOf(label));
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            SelectObject(dc, previous);
            ReleaseDC(label, dc);
            EXPECT_EQ(place.right - place.left, size.cx);
            EXPECT_EQ(place.bottom - place.top, size.cy);

            EXPECT_EQ(Bold(label), c.bold);
            const auto pixels = test::Drawn(label);
            const COLORREF colour = c.colour.value_or(GetSysColor(COLOR_BTNTEXT));
            // One pixel of the exact colour is enough, as smoothing may blend the edges of the
            // letters with the background.
            EXPECT_NE(std::find(pixels.begin(), pixels.end(), colour), pixels.end()) << "drawn in " << std::hex << colour;
            if (!c.colour) {
                EXPECT_EQ(std::find(pixels.begin(), pixels.end(), linkBlue), pixels.end());
            }

            // The cursor the label asks for when the mouse is over it.
            SetCursor(nullptr);
            // The cursor was cleared just before, so a hand left over from the previous label
            // can't pass for this one's answer. The message carries the hit-test code in its low
            // word and the mouse message in its high word.
            SendMessageW(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            EXPECT_EQ(GetCursor() == hand, c.link);
        }
    }});
}

// The group box's labels stand in its client area: inside its frame, below its caption, and
// apart from each other as the layout says.
TEST_F(Win32Window, GroupBoxLabelsStandInItsClientArea) {
    WhileShown({[this] {
        // The labels are children of Panel1, as the group box is, so all three rectangles are in
        // Panel1's coordinates and can be compared directly.
        const RECT groupBox1 = PlaceInParent(Control("GroupBox1"));
        const RECT versionAvailable = PlaceInParent(Control("Lappversavail"));
        const RECT webPage = PlaceInParent(Control("Lappwebpage"));
        // The origin of the client area is worked back from the first label, whose layout position
        // there is 6, 16. The second label must then be at 6, 48: the same left edge, 32 rows
        // lower.
        const POINT client{versionAvailable.left - 6, versionAvailable.top - 16};
        EXPECT_EQ(webPage.left - client.x, 6);
        EXPECT_EQ(webPage.top - client.y, 48);

        HWND box = Control("GroupBox1");
        HDC dc = GetDC(box);
        // The caption is drawn in the box's own bold font, so its height must be measured with
        // that font selected.
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(box, dc);
        // The origin found above must itself be plausible: from the caption's height to 4 rows
        // more. With the box at 128 and a font 13 high, that is 141 to 145.
        EXPECT_GE(client.y, groupBox1.top + metrics.tmHeight);
        EXPECT_LE(client.y, groupBox1.top + metrics.tmHeight + 4);
        EXPECT_GT(client.x, groupBox1.left);
        EXPECT_LE(client.x, groupBox1.left + 4);
        EXPECT_LT(webPage.bottom, groupBox1.bottom);
    }});
}

TEST_F(Win32Window, CaptionsAreShownAsTheyAre) {
    // The captions are set before WhileShown, so the window is shown with them already in place.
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
    // The scale is the smaller of 45 / width and 40 / height: 90 x 40 gives 0.5 and 1, so it is
    // shown as 45 x 20; 20 x 80 gives 2.25 and 0.5, so 10 x 40.
    SIZE picture;
    SIZE shown;
    // GoogleTest finds this by argument-dependent lookup and prints it for a failing parameter;
    // without it the case would appear as raw bytes.
    friend void PrintTo(const TPictureCase& c, std::ostream* out) {
        *out << c.picture.cx << "x" << c.picture.cy << " shown " << c.shown.cx << "x" << c.shown.cy;
    }
};

// A separate class is needed because GoogleTest doesn't allow TEST_F and TEST_P in one suite.
// WithParamInterface adds the parameter to a fixture that is already a test class.
class Win32WindowPicture : public test::Win32WindowFixture, public testing::WithParamInterface<TPictureCase> {};

TEST_P(Win32WindowPicture, IsScaledToFitAndDrawnFromTheTopLeftCorner) {
    const auto [picture, shown] = GetParam();
    // The PNG's pixels have red in the high byte, while a COLORREF has it in the low one, hence
    // RGB(255, 0, 0) in the checks below.
    const std::vector<std::uint32_t> red(static_cast<std::size_t>(picture.cx * picture.cy), 0xFF0000);
    form.Image1 = TPicture(test::StoredRgbPng(picture.cx, picture.cy, red), "png");
    std::vector<COLORREF> drawn;
    WhileShown({[&] { drawn = test::Drawn(Control("Panel1")); }});
    // The lookup below does no bounds check, so the size is asserted first. Pixels run row by row
    // from the top: 11, 16 is element 16 * 374 + 11 = 5995.
    ASSERT_EQ(drawn.size(), 374u * 279u);
    const auto at = [&](LONG x, LONG y) { return drawn[static_cast<std::size_t>(y * 374 + x)]; };
    EXPECT_EQ(at(11, 16), RGB(255, 0, 0));
    // The last pixel inside and the first ones outside pin the size exactly. For 45 x 20, pixel
    // 55, 35 is red, while 56, 16 and 11, 36 are not.
    EXPECT_EQ(at(11 + shown.cx - 1, 16 + shown.cy - 1), RGB(255, 0, 0));
    EXPECT_NE(at(11 + shown.cx, 16), RGB(255, 0, 0));
    EXPECT_NE(at(11, 16 + shown.cy), RGB(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Win32WindowPicture,
                         testing::Values(TPictureCase{{90, 40}, {45, 20}},   // wide: the width decides
                                         TPictureCase{{20, 80}, {10, 40}}),  // tall: the height decides
                         [](const testing::TestParamInfo<TPictureCase>& c) {
                             // The default names would be bare indices. A test name may hold only
                             // letters, digits and underscores, and must be unique, so two cases
                             // can't share a picture size.
                             return std::to_string(c.param.picture.cx) + "x" + std::to_string(c.param.picture.cy);
                         });

// The close box, as the title bar sends it, ends the message loop and takes the window away.
TEST_F(Win32Window, CloseBoxEndsTheMessageLoop) {
    // Posted rather than sent, so the step returns before the close is handled by the message
    // loop. The second step fails the test if it is ever reached.
    WhileShown({[] { PostMessageW(Form(), WM_SYSCOMMAND, SC_CLOSE, 0); },
                [] { ADD_FAILURE() << "the close box must end the message loop"; }});
    EXPECT_EQ(Form(), nullptr);
    EXPECT_TRUE(opened.empty());
}

// From another window of the desktop and back, the focus is where it was.
TEST_F(Win32Window, FocusIsKeptWhileAnotherWindowIsActive) {
    HWND other = nullptr;
    // The focus is first moved off Panel1, where it starts; otherwise a window that merely reset
    // its focus on activation would pass too.
    WhileShown({[] { test::Press(VK_TAB); },
                [this, &other] {
                    ASSERT_EQ(FocusName(), "Label8");
                    other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), nullptr);
                    SetActiveWindow(other);
                    // Proves that the activation really left the form; without this the last focus
                    // check could pass with nothing having happened.
                    EXPECT_EQ(GetActiveWindow(), other);
                    SetActiveWindow(Form());
                    EXPECT_EQ(FocusName(), "Label8");
                    DestroyWindow(other);
                }});
}

}  // namespace
}  // namespace velmora
