// The error report in the message box the system shows it in, answered as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "toolkit_under_test.h"
#include "ui/application.h"
#include "window_fixture.h"

namespace velmora {
namespace {

struct TReport {
    bool seen = false;
    std::string title;
    std::string texts;  // every text of the box, each followed by "|"
    bool topmost = false;
    bool errorIcon = false;
    bool okIsDefault = false;
    bool hasCancel = false;
};

// Shows message as the application reports it, reads the box that comes up and presses answer.
TReport Report(TApplication& application, const std::string& message, int answer) {
    TReport report;
    test::RunWithSteps({[&] {
                           HWND box = test::ThreadWindow("#32770");
                           if (box == nullptr) return;
                           report.seen = true;
                           report.title = test::TextOf(box);
                           report.topmost = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
                           for (HWND child : test::Descendants(box)) {
                               report.texts += test::TextOf(child) + "|";
                               const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                               if (icon != nullptr && icon == LoadIconW(nullptr, IDI_ERROR)) report.errorIcon = true;
                           }
                           report.okIsDefault = LOWORD(SendMessageW(box, DM_GETDEFID, 0, 0)) == IDOK;
                           report.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
                           PostMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
                       }},
                       [&] { application.ShowException(message); });
    return report;
}

class Win32ErrorReport : public testing::TestWithParam<int> {
protected:
    Win32ErrorReport() { application.SetTitle("Velmora"); }

    TApplication application{test::MakeToolkitUnderTest};
};

// OK and Cancel alike end the program: after a failure there is nothing left to show.
TEST_P(Win32ErrorReport, IsAnErrorBoxTitledVelmoraOnTopWithOkTheDefaultAndEitherAnswerEndsTheProgram) {
    const TReport report = Report(application, "Socket Error # 10061\r\nConnection refused.", GetParam());

    ASSERT_TRUE(report.seen) << "no error report came up";
    EXPECT_EQ(report.title, "Velmora");
    EXPECT_TRUE(report.topmost);
    EXPECT_TRUE(report.errorIcon);
    EXPECT_TRUE(report.okIsDefault);
    EXPECT_TRUE(report.hasCancel);
    // Windows' own line breaks, the blank line's too: what Ctrl+C on the box copies.
    EXPECT_NE(report.texts.find("|Socket Error # 10061\r\nConnection refused.\r\n\r\nPress OK to ignore and risk "
                                "data corruption.\r\nPress Cancel to kill the program.|"),
              std::string::npos)
        << report.texts;
    EXPECT_TRUE(application.Terminated());
}

INSTANTIATE_TEST_SUITE_P(Answers, Win32ErrorReport, testing::Values(IDOK, IDCANCEL),
                         [](const testing::TestParamInfo<int>& answer) {
                             return std::string(answer.param == IDOK ? "Ok" : "Cancel");
                         });

TEST(Win32ErrorReportEnding, NothingIsReportedOnceTheProgramIsEnding) {
    TApplication application{test::MakeToolkitUnderTest};
    application.SetTitle("Velmora");
    application.Terminate();
    bool boxShown = false;
    test::RunWithSteps({[&] {
                           if (HWND box = test::ThreadWindow("#32770")) {
                               boxShown = true;
                               PostMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
                           }
                       }},
                       [&] { application.ShowException("GetVersion failed"); });
    EXPECT_FALSE(boxShown);
}

}  // namespace
}  // namespace velmora
