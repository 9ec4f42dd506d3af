// What a screen reader finds of the Win32 window's links, asked as it asks: through oleacc's
// AccessibleObjectFromWindow, which sends the control WM_GETOBJECT. The links open through the
// shell, into the browser's stand-in.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>

#include <optional>
#include <string>
#include <vector>

#include "recorded_browser_win.h"
#include "window_fixture.h"

namespace velmora {
namespace {

// A reference that goes with the scope.
class TObject {
public:
    explicit TObject(HWND control) {
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&object_));
    }
    ~TObject() {
        if (object_ != nullptr) object_->Release();
    }
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    IAccessible* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    IAccessible* object_ = nullptr;
};

VARIANT Self() {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// The text that ask returns, or "(none)".
std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*), const TObject& object) {
    BSTR text = nullptr;
    const HRESULT result = (object.operator->()->*ask)(Self(), &text);
    std::string utf8 =
        SUCCEEDED(result) && text != nullptr ? Utf8FromWide(std::wstring(text, SysStringLen(text))) : "(none)";
    SysFreeString(text);
    return utf8;
}

LONG Number(HRESULT result, const VARIANT& value) {
    return SUCCEEDED(result) && value.vt == VT_I4 ? value.lVal : -1;
}

LONG Role(const TObject& object) {
    VARIANT role;
    VariantInit(&role);
    return Number(object->get_accRole(Self(), &role), role);
}

LONG State(const TObject& object) {
    VARIANT state;
    VariantInit(&state);
    return Number(object->get_accState(Self(), &state), state);
}

class Win32Accessibility : public test::Win32WindowFixture {
protected:
    // Through the shell, as the program opens them.
    Win32Accessibility() { form.SetOpenUrl(nullptr); }

    test::TRecordedBrowser browser{SystemPath(OPEN_RECORDER), folder.Path()};
};

TEST_F(Win32Accessibility, EachLinkIsALinkNamedByItsCaptionWhoseJumpOpensWhatAClickOpens) {
    std::vector<std::string> expected;
    WhileShown({[&] {
        for (const auto& c : test::LinksAfterANewerCheck()) {
            SCOPED_TRACE(c.link);
            HWND control = Control(c.link);
            const TObject link(control);
            ASSERT_TRUE(link);
            EXPECT_EQ(Role(link), ROLE_SYSTEM_LINK);
            EXPECT_EQ(Text(&IAccessible::get_accName, link), c.caption);
            EXPECT_EQ(State(link) & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED | STATE_SYSTEM_FOCUSED),
                      STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED);
            SetFocus(control);
            EXPECT_NE(State(link) & STATE_SYSTEM_FOCUSED, 0);
            EXPECT_EQ(Text(&IAccessible::get_accDefaultAction, link), "Jump");

            RECT rect;
            GetWindowRect(control, &rect);
            long left = 0, top = 0, width = 0, height = 0;
            EXPECT_EQ(link->accLocation(&left, &top, &width, &height, Self()), S_OK);
            EXPECT_EQ((std::vector<long>{left, top, width, height}),
                      (std::vector<long>{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}));

            EXPECT_EQ(link->accDoDefaultAction(Self()), S_OK);
            expected.push_back(c.opens);
            // Each address is noted by a browser process of its own: the next jump waits for this
            // one's, or two of them could note theirs in either order.
            EXPECT_EQ(browser.Opened(expected.size()).size(), expected.size());
        }
    }});
    EXPECT_EQ(browser.Opened(expected.size()), expected);
}

// Only the links return an object of the program's own: the window, its panels, Chiudi and
// the plain labels return the system's standard one.
TEST_F(Win32Accessibility, AllButTheLinksKeepTheSystemsObjects) {
    WhileShown({[&] {
        for (const char* name : {"Panel1", "Lappname", "Label7", "Lappversavail", "Button1", "Label6"}) {
            SCOPED_TRACE(name);
            HWND control = Control(name);
            IAccessible* standard = nullptr;
            ASSERT_EQ(CreateStdAccessibleObject(control, static_cast<LONG>(OBJID_CLIENT), IID_IAccessible,
                                                reinterpret_cast<void**>(&standard)),
                      S_OK);
            const TObject found(control);
            ASSERT_TRUE(found);
            VARIANT role;
            VariantInit(&role);
            EXPECT_EQ(Role(found), Number(standard->get_accRole(Self(), &role), role));
            EXPECT_EQ(State(found) & STATE_SYSTEM_LINKED, 0);
            standard->Release();
        }
        const TObject window(Form());
        ASSERT_TRUE(window);
        EXPECT_NE(Role(window), ROLE_SYSTEM_LINK);
    }});
    EXPECT_TRUE(browser.Opened(0).empty());
}

}  // namespace
}  // namespace velmora
