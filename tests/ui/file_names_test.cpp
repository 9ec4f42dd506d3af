// Folders and icon names in any language, as makers name them and per-user installs under
// C:\Users\<name> have them: the configuration is read, the icon shown or its damage reported, a
// missing one left to the built-in picture. On Windows these cases run with the ANSI code page,
// which names none of these files: each path must reach the system as UTF-16.
#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "failure_of.h"
#include "loopback_server.h"
#include "png_bytes.h"
#include "temp_folder.h"
#include "toolkit_under_test.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "update_files.h"

namespace velmora {
namespace {

struct TCheck {
    std::string failure;
    TPicture picture;
    std::string appName;
    bool shown = false;
};

// The program's check as it starts from folder.
TCheck CheckFrom(const std::string& folder) {
    TApplication application{test::MakeToolkitUnderTest};
    application.SetTitle("Velmora");
    TMainForm form(application, folder);
    const std::string failure = test::FailureOf([&] { form.FormCreate(); });
    return {failure, form.Image1, form.Lappname, form.Visible()};
}

TEST(FileNames, FolderAndIconInAnyLanguageAreReadShownAndReported) {
#ifdef _WIN32
    // Under the UTF-8 code page (the manifest's, from Windows 10 1903) narrow file calls would find
    // these files too, and the cases would prove nothing.
    ASSERT_NE(GetACP(), static_cast<UINT>(CP_UTF8));
#endif
    struct TCase {
        const char* folder;
        const char* icon;
    };
    const TCase cases[] = {
        {"Societ\u00E0", "icona \u00E8.png"},
        {"Fratelli & Figli", "logo & co.png"},
        {"\u00D8resund Software", "\u00D8.png"},
        {"\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B", "\u0437\u043D\u0430\u0447\u043E\u043A.png"},
        {"\u30A2\u30D7\u30EA", "\u30A2\u30A4\u30B3\u30F3 \u65E5\u672C.png"},
    };
    const std::string red = test::StoredRgbPng(2, 2, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
    test::TLoopbackServer server;
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.icon);
        const test::TTempFolder root;
        const std::string folder = root.MakeFolder(c.folder);
        root.Write(std::string(c.folder) + "/VelmoraConfig.xml",
                   test::QuadernoConfig("1.1.0.3", server.Url("/v"), c.icon));

        const TCheck missing = CheckFrom(folder);
        EXPECT_EQ(missing.failure, "(no failure)");
        EXPECT_EQ(missing.appName, "Quaderno");
        EXPECT_TRUE(missing.picture.Empty());
        EXPECT_TRUE(missing.shown);

        root.Write(std::string(c.folder) + "/" + c.icon, red);
        const TCheck shown = CheckFrom(folder);
        EXPECT_EQ(shown.failure, "(no failure)");
        EXPECT_EQ(shown.picture.Bytes(), red);
        EXPECT_TRUE(shown.shown);

        root.Write(std::string(c.folder) + "/" + c.icon, red.substr(0, 40));
        EXPECT_EQ(CheckFrom(folder).failure,
                  "Unable to read picture file \"" + folder + c.icon + "\": Unable to read image data");
    }
}

}  // namespace
}  // namespace velmora
