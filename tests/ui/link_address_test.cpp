// Where the links of the form lead, read from the descriptor and the configuration, observed
// through the opening seam: no window is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"
#include "toolkit_under_test.h"
#include "ui/application.h"
#include "ui/main_form.h"

namespace velmora {
namespace {

using TAddresses = std::vector<std::string>;

class LinkAddresses : public testing::Test {
protected:
    LinkAddresses() {
        form.SetOpenUrl([this](const std::string& address) { opened.push_back(address); });
    }

    test::TTempFolder folder;
    TApplication application{test::MakeToolkitUnderTest};
    TMainForm form{application, folder.Folder()};
    TAddresses opened;
};

// The web-page link reads the descriptor again, not its own caption; only web addresses open.
TEST_F(LinkAddresses, WebPageOpensTheDescriptorsWebAddressOnly) {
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
        opened.clear();
        form.MemoHTML = "<x><AppWebPage>" + c.webPage + "</AppWebPage></x>";
        form.Lappwebpage = "Visita www";

        form.LappwebpageClick();

        EXPECT_EQ(opened, c.expected);
    }
}

// The maker's site comes from the local configuration, which may name any scheme.
TEST_F(LinkAddresses, CompanyWebsiteOpensWhatTheConfigurationHolds) {
    struct TCase {
        std::string website;
        TAddresses expected;
    };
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
        form.Label8 = c.website;

        form.Label8Click();

        EXPECT_EQ(opened, c.expected);
    }
}

}  // namespace
}  // namespace velmora
