// The Win32 window's links and keys, driven with the messages the mouse and the keyboard send,
// observed through the opening seam; and the text the shell is handed.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "toolkit/maker.h"
#include "toolkit/win32/open_in_browser.h"
#include "window_fixture.h"

namespace velmora {
namespace {

using test::Press;
using TNames = std::vector<std::string>;
using TAddresses = std::vector<std::string>;

class Win32Links : public test::Win32WindowFixture {
protected:
    // Steps that press Tab count times, noting where the focus goes each time.
    test::TSteps TabRound(int count, TNames& reached, bool back = false) {
        test::TSteps steps;
        if (back) steps.push_back([] { HoldShift(true); });
        for (int tab = 0; tab < count; ++tab) {
            steps.push_back([] { Press(VK_TAB); });
            steps.push_back([this, &reached] { reached.push_back(FocusName()); });
        }
        if (back) steps.push_back([] { HoldShift(false); });
        return steps;
    }

    // The Shift key held down, as the thread's keyboard state tells it.
    static void HoldShift(bool down) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    const std::string maker = std::string("http://") + MakerHost;
};

TEST_F(Win32Links, ClicksOnTheFourLinksOpenTheirAddressesAndOtherLabelsNothing) {
    const TNames links{"Lappwebpage", "Label8", "Label5", "lvelmora"};
    const TNames labels{"Lappname", "Lappdesc", "Lappvers", "Label1", "Label2", "Label6", "Label7", "Lappversavail"};
    WhileShown({[&] {
        for (const TNames* names : {&links, &labels}) {
            for (const std::string& name : *names) {
                SCOPED_TRACE(name);
                HWND control = Control(name);
                // The mouse goes through a label without a handler to the panel behind it.
                EXPECT_EQ(SendMessageW(control, WM_NCHITTEST, 0, 0), names == &links ? HTCLIENT : HTTRANSPARENT);
                SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
                SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
            }
        }
    }});
    EXPECT_EQ(opened, (TAddresses{"https://www.example.com/quaderno/download", "http://www.example.com", maker,
                                  maker + "/velmora"}));
}

// Tab goes round the window in reading order; Shift+Tab goes back.
TEST_F(Win32Links, TabReachesEveryLinkAndChiudiInReadingOrder) {
    TNames forth;
    TNames back;
    test::TSteps steps = TabRound(6, forth);
    for (auto& step : TabRound(6, back, true)) steps.push_back(std::move(step));
    WhileShown(std::move(steps));
    EXPECT_EQ(forth, (TNames{"Label8", "Lappwebpage", "Button1", "lvelmora", "Label5", "Panel1"}));
    EXPECT_EQ(back, (TNames{"Label5", "lvelmora", "Button1", "Lappwebpage", "Label8", "Panel1"}));
    EXPECT_TRUE(opened.empty());
}

// A link with no caption shows nothing to stop on.
TEST_F(Win32Links, TabPassesAnEmptyLink) {
    form.Label8 = "";
    TNames reached;
    WhileShown(TabRound(5, reached));
    EXPECT_EQ(reached, (TNames{"Lappwebpage", "Button1", "lvelmora", "Label5", "Panel1"}));
}

TEST_F(Win32Links, SpaceReturnAndEnterOpenTheLinkThatHasTheFocus) {
    struct TKey {
        WPARAM key;
        bool extended;
    };
    test::TSteps steps;
    for (const TKey key : {TKey{VK_SPACE, false}, TKey{VK_RETURN, false}, TKey{VK_RETURN, true}}) {
        for (int link = 0; link < 5; ++link) {
            steps.push_back([] { Press(VK_TAB); });
            steps.push_back([this, key] {
                if (FocusName() != "Button1") Press(key.key, key.extended);
            });
        }
        steps.push_back([] { Press(VK_TAB); });
        steps.push_back([this] { ASSERT_EQ(FocusName(), "Panel1"); });
    }
    steps.push_back([this] { EXPECT_FALSE(application.Terminated()); });
    WhileShown(std::move(steps));
    const TAddresses round{"http://www.example.com", "https://www.example.com/quaderno/download", maker + "/velmora",
                           maker};
    TAddresses expected;
    for (int key = 0; key < 3; ++key) expected.insert(expected.end(), round.begin(), round.end());
    EXPECT_EQ(opened, expected);
}

TEST_F(Win32Links, AHeldKeyOpensTheLinkOnce) {
    WhileShown({[] { Press(VK_TAB); }, [] { Press(VK_RETURN, false, 5); }, [] { Press(VK_SPACE, false, 5); }});
    EXPECT_EQ(opened, (TAddresses{"http://www.example.com", "http://www.example.com"}));
}

// A link reached by the keyboard shows that it has the focus.
TEST_F(Win32Links, FocusedLinkIsDrawnWithAFocusFrame) {
    std::vector<COLORREF> unfocused;
    std::vector<COLORREF> focused;
    WhileShown({[&] { unfocused = test::Drawn(Control("Label8")); }, [] { Press(VK_TAB); },
                [&] {
                    ASSERT_EQ(FocusName(), "Label8");
                    focused = test::Drawn(Control("Label8"));
                },
                [] { Press(VK_TAB); },
                [&] {
                    EXPECT_NE(focused, unfocused);
                    EXPECT_EQ(test::Drawn(Control("Label8")), unfocused);
                }});
    EXPECT_FALSE(unfocused.empty());
}

// Chiudi is no default button, nor is anything a cancel button.
TEST_F(Win32Links, ReturnAndEscapeLeaveTheWindowOpenAndSpaceOnChiudiEndsTheProgram) {
    WhileShown({[] {
                    Press(VK_RETURN);
                    Press(VK_ESCAPE);
                    Press(VK_RETURN, true);
                },
                [this] {
                    EXPECT_EQ(FocusName(), "Panel1");
                    SetFocus(Control("Button1"));
                    Press(VK_RETURN);
                    Press(VK_ESCAPE);
                },
                [this] {
                    EXPECT_NE(Form(), nullptr);
                    EXPECT_FALSE(application.Terminated()) << "Return and Escape must leave the window open";
                    Press(VK_SPACE);
                },
                [this] { ADD_FAILURE() << "Space on Chiudi must end the program"; }});
    EXPECT_TRUE(application.Terminated());
    EXPECT_TRUE(opened.empty());
}

// The address in the system's wide characters, as the shell is handed it.
TEST(Win32ShellAddress, IsTheUtf8AddressInUtf16AndAFileAddressWithABlankIsQuoted) {
    struct TCase {
        const char* address;
        std::wstring handed;
    };
    const TCase cases[] = {
        {"https://www.example.com/quaderno/download", L"https://www.example.com/quaderno/download"},
        {"http://www.example.com/caf\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC?q=\xF0\x9F\x93\x9D",
         L"http://www.example.com/caf\u00E9/\u65E5\u672C?q=\U0001F4DD"},
        {"http://www.example.com/a b", L"http://www.example.com/a b"},
        {"file:///C:/Program Files/Quaderno/leggimi.html", L"\"file:///C:/Program Files/Quaderno/leggimi.html\""},
        {"file:///C:/Quaderno/leggimi.html", L"file:///C:/Quaderno/leggimi.html"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ShellAddress(c.address), c.handed);
    }
}

}  // namespace
}  // namespace velmora
