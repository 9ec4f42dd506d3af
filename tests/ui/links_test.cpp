// Where each link of the window leads, observed through the opening seam.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "platform/build_settings.h"
#include "window_fixture.h"

namespace velmora {
namespace {

// Replaces the form's opening of addresses with a recorder, so a click adds to opened, in order,
// instead of starting a browser.
class Links : public test::WindowFixture {
protected:
    Links() {
        form.SetOpenUrl([this](const std::string& address) { opened.push_back(address); });
    }

    std::vector<std::string> opened;
};

using TAddresses = std::vector<std::string>;

TEST_F(Links, ClicksOnTheFourLinksOpenTheirAddresses) {
    Window().ShowOnDesktop();
    // The click order matters, since opened is compared as a sequence.
    for (const char* link : {"Lappwebpage", "Label8", "Label5", "lvelmora"}) {
        QTest::mouseClick(Child(link), Qt::LeftButton);
    }
    // The last two links lead to the build's MakerHost, the bare host for Label5 and its /velmora
    // page for lvelmora; the first two come from the form's data.
    const std::string maker = std::string("http://") + MakerHost;
    EXPECT_EQ(opened, (TAddresses{"https://www.example.com/quaderno/download", "http://www.example.com", maker,
                                  maker + "/velmora"}));
}

TEST_F(Links, LabelsWithoutHandlerOpenNothing) {
    Window().ShowOnDesktop();
    for (const char* label : {"Lappname", "Lappdesc", "Lappvers", "Label1", "Label2", "Label6", "Label7",
                              "Lappversavail"}) {
        QTest::mouseClick(Child(label), Qt::LeftButton);
    }
    EXPECT_TRUE(opened.empty());
}

// The web-page link reads the descriptor again, not its own caption; only web addresses open.
TEST_F(Links, WebPageOpensTheDescriptorsWebAddressOnly) {
    struct TCase {
        std::string webPage;
        TAddresses expected;
    };
    const TCase cases[] = {
        {"https://www.example.com/dl", {"https://www.example.com/dl"}},
        {"HTTP://www.example.com/dl", {"HTTP://www.example.com/dl"}},
        {"www.example.com/dl", {"http://www.example.com/dl"}},
        {"localhost:8080/dl", {"http://localhost:8080/dl"}},
        {"//www.example.com/dl", {"http://www.example.com/dl"}},
        {"//www.example.com", {"http://www.example.com"}},
        {"//user@www.example.com:8080/dl", {"http://user@www.example.com:8080/dl"}},
        {"/etc/passwd", {}},
        {"///etc/passwd", {}},
        {"//", {}},
        {"//:8080/dl", {}},
        {"", {}},
        {"file:///etc/passwd", {}},
        {"javascript:alert(1)", {}},
        {"mailto:sales@example.com", {}},
        {"smb://server/share/setup.exe", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.webPage);
        // One fixture serves all the rows, so addresses from the previous row must go first.
        opened.clear();
        form.MemoHTML = "<x><AppWebPage>" + c.webPage + "</AppWebPage></x>";
        // No expected address could come from this caption, so a handler that read it would fail
        // the rows that open something.
        form.Lappwebpage = "Visita www";

        // The handler is called directly, so the window needn't be shown.
        form.LappwebpageClick();

        EXPECT_EQ(opened, c.expected);
    }
}

// The maker's site comes from the local configuration, which may name any scheme.
TEST_F(Links, CompanyWebsiteOpensWhatTheConfigurationHolds) {
    struct TCase {
        std::string website;
        TAddresses expected;
    };
    // Unlike the descriptor's page, mailto: opens here, but a plain file path or an empty value
    // still opens nothing.
    const TCase cases[] = {
        {"https://www.example.com", {"https://www.example.com"}},
        {"www.example.com", {"http://www.example.com"}},
        {"mailto:sales@example.com", {"mailto:sales@example.com"}},
        {"//www.example.com", {"http://www.example.com"}},
        {"/home/user/site.html", {}},
        {"", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.website);
        opened.clear();
        // Here the label's own text is the address, so setting it is enough.
        form.Label8 = c.website;

        form.Label8Click();

        EXPECT_EQ(opened, c.expected);
    }
}

}  // namespace
}  // namespace velmora
