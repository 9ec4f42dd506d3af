// Where each link of the window leads, observed through the opening seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "toolkit/maker.h"
#include "window_fixture.h"

namespace velmora {
namespace {

class Links : public test::WindowFixture {
protected:
    Links() {
        form.SetOpenUrl([this](const std::string& address) { opened.push_back(address); });
    }

    // Shows the window, active, so that it takes keys; the focus starts on Panel1.
    void ShowActive() {
        Window().ShowOnDesktop();
        QApplication::setActiveWindow(&Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window(), 5000));
    }

    // Presses key where the focus is, as a keyboard does.
    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    static std::string FocusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName().toStdString() : "(none)";
    }

    // Where the focus goes with each Tab until it is back on Panel1 (at most 8 presses).
    static std::vector<std::string> TabRound() {
        std::vector<std::string> reached;
        for (int tab = 0; tab < 8 && (reached.empty() || reached.back() != "Panel1"); ++tab) {
            Press(Qt::Key_Tab);
            reached.push_back(FocusName());
        }
        return reached;
    }

    std::vector<std::string> opened;
};

using TNames = std::vector<std::string>;

using TAddresses = std::vector<std::string>;

TEST_F(Links, ClicksOnTheFourLinksOpenTheirAddresses) {
    Window().ShowOnDesktop();
    for (const char* link : {"Lappwebpage", "Label8", "Label5", "lvelmora"}) {
        QTest::mouseClick(Child(link), Qt::LeftButton);
    }
    const std::string maker = std::string("http://") + MakerHost;
    EXPECT_EQ(opened, (TAddresses{"https://www.example.com/quaderno/download", "http://www.example.com", maker,
                                  maker + "/velmora"}));
}

TEST_F(Links, LabelsWithoutHandlerOpenNothing) {
    Window().ShowOnDesktop();
    for (const char* label :
         {"Lappname", "Lappdesc", "Lappvers", "Label1", "Label2", "Label6", "Label7", "Lappversavail"}) {
        QTest::mouseClick(Child(label), Qt::LeftButton);
    }
    EXPECT_TRUE(opened.empty());
}

// Tab goes round the window in reading order.
TEST_F(Links, TabReachesEveryLinkAndChiudiInReadingOrder) {
    ShowActive();
    ASSERT_EQ(FocusName(), "Panel1");
    EXPECT_EQ(TabRound(), (TNames{"Label8", "Lappwebpage", "Button1", "lvelmora", "Label5", "Panel1"}));
}

// A link with no caption shows nothing to stop on.
TEST_F(Links, TabPassesAnEmptyLink) {
    form.Label8 = "";
    ShowActive();
    EXPECT_EQ(TabRound(), (TNames{"Lappwebpage", "Button1", "lvelmora", "Label5", "Panel1"}));
}

TEST_F(Links, SpaceAndReturnOpenTheLinkThatHasTheFocus) {
    ShowActive();
    const std::string maker = std::string("http://") + MakerHost;
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        opened.clear();
        for (int link = 0; link < 5; ++link) {
            Press(Qt::Key_Tab);
            if (FocusName() != "Button1") Press(key);
        }
        EXPECT_EQ(opened, (TAddresses{"http://www.example.com", "https://www.example.com/quaderno/download",
                                      maker + "/velmora", maker}));
        Press(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), "Panel1");
    }
    EXPECT_FALSE(application.Terminated());
}

// A link reached by the keyboard shows that it has the focus.
TEST_F(Links, FocusedLinkIsDrawnWithAFocusFrame) {
    ShowActive();
    auto* label8 = Child("Label8");
    const QImage unfocused = label8->grab().toImage();

    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "Label8");
    const QImage focused = label8->grab().toImage();
    Press(Qt::Key_Tab);

    EXPECT_NE(focused, unfocused);
    EXPECT_EQ(label8->grab().toImage(), unfocused);
}

}  // namespace
}  // namespace velmora
