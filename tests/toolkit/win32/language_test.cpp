// The Win32 window in every language of the table, at each DPI the build supports: its texts read
// back from the controls and from oleacc, nothing cut or overlapping, Arabic mirrored exactly.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "toolkit/caption_fit.h"
#include "toolkit/languages.h"
#include "ui/app_language.h"
#include "toolkit/win32/dib_section.h"
#include "window_fixture.h"

namespace velmora {
namespace {

// Where control stands on screen, counted from its parent's top-left corner as the eye sees it,
// whatever the parent's mirroring. The window's panels have no border.
RECT SeenPlace(HWND control) {
    RECT place;
    RECT parent;
    GetWindowRect(control, &place);
    GetWindowRect(GetParent(control), &parent);
    OffsetRect(&place, -parent.left, -parent.top);
    return place;
}

// The width control's caption takes in its own font.
LONG CaptionWidth(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const std::wstring text = WideFromUtf8(test::TextOf(control));
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return rect.right - rect.left;
}

// The name a screen reader reads for control.
std::string AccessibleName(HWND control) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
        return "(none)";
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = object->get_accName(self, &name);
    std::string utf8 =
        SUCCEEDED(result) && name != nullptr ? Utf8FromWide(std::wstring(name, SysStringLen(name))) : "(none)";
    SysFreeString(name);
    object->Release();
    return utf8;
}

std::string Printed(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

class Win32LanguageWindow : public test::Win32WindowFixture, public testing::WithParamInterface<UINT> {
protected:
    // Runs check on the window shown with language's texts, laid out in layout's direction (unless
    // told, language's) at the test's DPI.
    void AtDpiIn(const TLanguage& language, const std::function<void(const std::map<std::string, HWND>&)>& check,
                 const TLanguage* layout = nullptr) {
        test::FillAsAfterANewerCheckIn(form, language);
        if (layout != nullptr) form.Language = layout;
        ASSERT_NE(application.StartedToolkit(), nullptr);
        // Several windows one after another, each shown without a message loop: a loop ends once
        // for good in a process.
        TWin32MainWindow shown(form);
        shown.ShowOnDesktop();
        HWND window = Form();
        ASSERT_NE(window, nullptr);
        const UINT dpi = GetParam();
        RECT frame;
        GetWindowRect(window, &frame);
        RECT client;
        GetClientRect(window, &client);
        const RECT suggested{40, 30,
                             40 + MulDiv(374, static_cast<int>(dpi), 96) + (frame.right - frame.left) - client.right,
                             30 + MulDiv(299, static_cast<int>(dpi), 96) + (frame.bottom - frame.top) - client.bottom};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        check(Controls());
    }
};

TEST_P(Win32LanguageWindow, ShowsItsRowsTextsFittedWithNothingCutOrOverlapping) {
    const UINT dpi = GetParam();
    const auto scaled = [dpi](int value) { return MulDiv(value, static_cast<int>(dpi), 96); };
    for (const TLanguage& language : Languages) {
        SCOPED_TRACE(language.name);
        AtDpiIn(language, [&](const std::map<std::string, HWND>& controls) {
            const std::pair<const char*, std::string> shown[] = {
                {"Label1", language.publisher},
                {"Label2", language.webSite},
                {"GroupBox1", language.newVersionBox},
                {"Button1", language.close},
                {"Lappvers", language.versionInUse + LeftToRightRun("1.1.0.3", language)},
                {"Lappversavail", language.newVersion + LeftToRightRun("1.2.0.0", language)},
                {"Lappwebpage", language.visit + LeftToRightRun("https://www.example.com/quaderno/download", language)},
                {"Label8", LeftToRightRun("www.example.com", language)},
            };
            for (const auto& [name, text] : shown) {
                SCOPED_TRACE(name);
                EXPECT_EQ(test::TextOf(controls.at(name)), text);
            }
            // The links answer their own objects; the rest are the system's, named by their text.
            for (const char* name : {"Label1", "Lappwebpage", "Button1"}) {
                EXPECT_EQ(AccessibleName(controls.at(name)), test::TextOf(controls.at(name))) << name;
            }
            const HWND window = Form();
            EXPECT_EQ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, language.rightToLeft);
            RECT client;
            GetClientRect(window, &client);
            EXPECT_LE(std::abs(client.right - scaled(374)), 1);
            EXPECT_LE(std::abs(client.bottom - scaled(299)), 1);

            for (const TControl& control : MainFormControls) {
                if (control.kind != TControlKind::ckLabel && control.kind != TControlKind::ckButton &&
                    control.kind != TControlKind::ckGroupBox) {
                    continue;
                }
                SCOPED_TRACE(control.name);
                HWND made = controls.at(control.name);
                const RECT place = SeenPlace(made);
                const LONG room = control.kind == TControlKind::ckGroupBox ? 2 * scaled(8) : 0;
                EXPECT_LE(CaptionWidth(made) + room, place.right - place.left) << "the caption is cut";
                RECT holder;
                if (InGroupBox(control)) {
                    holder = SeenPlace(controls.at(std::string(control.parent)));
                } else {
                    GetClientRect(GetParent(made), &holder);
                }
                RECT outside;
                UnionRect(&outside, &holder, &place);
                EXPECT_TRUE(EqualRect(&outside, &holder)) << Printed(place) << " outside " << Printed(holder);
                for (const TControl& other : MainFormControls) {
                    if (&other == &control || other.kind == TControlKind::ckPanel ||
                        other.kind == TControlKind::ckPicture || other.kind == TControlKind::ckGroupBox ||
                        control.kind == TControlKind::ckGroupBox) {
                        continue;
                    }
                    HWND otherMade = controls.at(other.name);
                    if (GetParent(otherMade) != GetParent(made)) continue;
                    const RECT otherPlace = SeenPlace(otherMade);
                    RECT common;
                    EXPECT_FALSE(IntersectRect(&common, &place, &otherPlace)) << "covers " << other.name;
                }
            }
        });
    }
}

// Arabic's places are the exact mirror (width - left - width) of the same captions left to right.
TEST_P(Win32LanguageWindow, ArabicIsTheMirrorOfItsLeftToRightLayout) {
    const TLanguage& arabic = Languages.back();
    ASSERT_TRUE(arabic.rightToLeft);
    TLanguage leftToRight = arabic;
    leftToRight.rightToLeft = false;
    std::map<std::string, RECT> plain;
    std::map<std::string, LONG> parentWidths;
    // Notes where each control stands, and how wide its parent is.
    const auto record = [&parentWidths](std::map<std::string, RECT>* places) {
        return [places, &parentWidths](const std::map<std::string, HWND>& controls) {
            for (const auto& [name, made] : controls) {
                (*places)[name] = SeenPlace(made);
                RECT parent;
                GetWindowRect(GetParent(made), &parent);
                parentWidths[name] = parent.right - parent.left;
            }
        };
    };
    AtDpiIn(arabic, record(&plain), &leftToRight);
    std::map<std::string, RECT> mirrored;
    AtDpiIn(arabic, record(&mirrored));
    ASSERT_EQ(mirrored.size(), plain.size());
    for (const auto& [name, place] : plain) {
        if (name == "Panel1" || name == "Panel2") continue;
        SCOPED_TRACE(name);
        const RECT& seen = mirrored.at(name);
        EXPECT_EQ(seen.left, parentWidths.at(name) - place.right) << Printed(seen) << " against " << Printed(place);
        EXPECT_EQ(seen.right - seen.left, place.right - place.left);
        EXPECT_EQ(seen.top, place.top);
    }
    // The footer's order is reversed.
    EXPECT_GT(mirrored.at("lvelmora").left, mirrored.at("Label5").left);
}

// The pixels of text drawn alone in font, black on white.
std::vector<std::uint32_t> DrawnAlone(const std::wstring& text, HFONT font) {
    constexpr LONG Side = 64;
    void* bits = nullptr;
    HBITMAP bitmap = NewTopDownBitmap(Side, Side, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HGDIOBJ previousFont = SelectObject(dc, font);
    RECT all{0, 0, Side, Side};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(pixel, pixel + Side * Side);
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

// Each script's captions are drawn in the controls' font with glyphs of their own (through the
// system's font linking for CJK), not the empty box of a character no font has; the window shows
// them.
TEST_P(Win32LanguageWindow, EachScriptIsDrawnWithItsOwnGlyphs) {
    for (const char* tag : {"de", "ru", "ja", "ko", "zh-Hans", "zh-Hant", "ar"}) {
        SCOPED_TRACE(tag);
        AtDpiIn(*LanguageOfTag(tag), [&](const std::map<std::string, HWND>& controls) {
            // Bold and regular: each weight finds its glyphs.
            for (const char* name : {"Label1", "Label2", "Lappvers", "Button1", "GroupBox1", "Lappversavail"}) {
                SCOPED_TRACE(name);
                HWND control = controls.at(name);
                auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
                const auto missing = DrawnAlone(L"\u0378", font);
                const auto blank = DrawnAlone(L" ", font);
                for (const wchar_t character : WideFromUtf8(test::TextOf(control))) {
                    if (character == L' ' || character == 0x00A0 || character == L':' || character == 0xFF1A ||
                        character == L'.' || (character >= 0x2000 && character <= 0x206F)) {
                        continue;
                    }
                    const auto drawn = DrawnAlone(std::wstring(1, character), font);
                    EXPECT_NE(drawn, missing) << "no glyph for U+" << std::hex << static_cast<int>(character);
                    EXPECT_NE(drawn, blank) << "nothing drawn for U+" << std::hex << static_cast<int>(character);
                }
                // What the control draws of itself is not all of one colour.
                const auto shown = test::Drawn(control);
                ASSERT_FALSE(shown.empty());
                EXPECT_NE(std::count(shown.begin(), shown.end(), shown.front()),
                          static_cast<std::ptrdiff_t>(shown.size()));
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, Win32LanguageWindow, testing::Values(96u, 120u, 144u, 192u),
                         [](const testing::TestParamInfo<UINT>& c) { return std::to_string(c.param) + "dpi"; });

}  // namespace
}  // namespace velmora
