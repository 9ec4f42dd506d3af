// What a screen reader finds in the window, read through Qt's accessibility interfaces, the ones
// its bridge to the desktop's screen readers reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QString>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace velmora {
namespace {

class Accessibility : public test::WindowFixture {
protected:
    Accessibility() {
        // Records each address instead of opening it, so a test can compare what a press would
        // have opened.
        form.SetOpenUrl([this](const std::string& address) { opened.push_back(address); });
    }

    // A missing interface is recorded as a failure but null is still returned, since ASSERT cannot
    // be used in a function that returns a value.
    QAccessibleInterface* Accessible(const char* name) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Child<QWidget>(name));
        EXPECT_NE(accessible, nullptr) << name;
        return accessible;
    }

    static std::string Name(QAccessibleInterface* accessible) {
        return accessible->text(QAccessible::Name).toStdString();
    }

    std::vector<std::string> opened;
};

TEST_F(Accessibility, EachLinkIsALinkNamedByItsCaptionWhosePressOpensWhatAClickOpens) {
    Window().ShowOnDesktop();
    for (const auto& c : test::LinksAfterANewerCheck()) {
        SCOPED_TRACE(c.link);
        QAccessibleInterface* link = Accessible(c.link);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(Name(link), c.caption);
        EXPECT_TRUE(link->state().linked);
        EXPECT_TRUE(link->state().focusable);
        QAccessibleActionInterface* actions = link->actionInterface();
        ASSERT_NE(actions, nullptr);
        // Must stop the test here, as first() may not be called on an empty list.
        ASSERT_FALSE(actions->actionNames().isEmpty());
        // Order matters: the press has to come first, ahead of Qt's own actions such as taking the
        // focus.
        EXPECT_EQ(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        // Emptied for each link, so the comparison below proves that one press opens exactly one
        // address and nothing is left from the link before.
        opened.clear();
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(opened, std::vector<std::string>{c.opens});
    }
}

// Plain labels stay text, and a link's other actions are still Qt's own.
TEST_F(Accessibility, LabelsStayTextAndALinkStillTakesTheFocus) {
    Window().ShowOnDesktop();
    QApplication::setActiveWindow(&Window());
    // QApplication::focusWidget() reports a widget only while a window of the application is
    // active, so the focus check below would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window(), 5000));
    // None of these is among the four controls that LinksAfterANewerCheck lists.
    for (const char* label : {"Lappname", "Label1", "Label7", "Lappversavail", "Label6"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(Accessible(label)->role(), QAccessible::StaticText);
        EXPECT_FALSE(Accessible(label)->state().linked);
    }
    QAccessibleActionInterface* actions = Accessible("Label8")->actionInterface();
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(QApplication::focusWidget(), Child("Label8"));
    // Moving the focus to a link must not open it; only the press does.
    EXPECT_TRUE(opened.empty());
}

TEST_F(Accessibility, WindowIsADialogNamedByItsTitleAndItsFirstFocusAndPictureAreNamed) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(Name(window), "Quaderno - Velmora");
    // The panel repeats the window's title as its own name, so a reader that starts on it has
    // something to announce.
    EXPECT_EQ(Name(Accessible("Panel1")), "Quaderno - Velmora");
    EXPECT_EQ(Accessible("Image1")->role(), QAccessible::Graphic);
    // A picture has no text of its own to read out; its name here is the application's, the same
    // text FillAsAfterANewerCheck puts in Lappname.
    EXPECT_EQ(Name(Accessible("Image1")), "Quaderno");
}

}  // namespace
}  // namespace velmora
