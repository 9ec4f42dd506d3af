// The error report in the message box Qt shows it in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "qt_toolkit_source.h"
#include "ui/application.h"
#include "ui/error_report.h"

namespace velmora {
namespace {

class ErrorReportBox : public testing::Test {
protected:
    ErrorReportBox() {
        application.SetTitle("Velmora");
        // An EXPECT because ASSERT cannot be used in a constructor; a toolkit that did not start
        // is still reported as a failure.
        EXPECT_NE(application.StartedToolkit(), nullptr);
    }

    // Runs inspect on the report once it is up; fails when none comes up within 5 s.
    void WhenShown(std::function<void(QMessageBox&)> inspect) {
        // Must be called before ShowException, which does not return while the box is up. The
        // timer fires inside the box's own event loop. The first look is immediate, and 50 more at
        // 100 ms apart make up the 5 s.
        QTimer::singleShot(0, [this, inspect] { Poll(inspect, 50); });
    }

    TApplication application{test::QtToolkitSource()};

private:
    void Poll(std::function<void(QMessageBox&)> inspect, int triesLeft) {
        // The cast gives null both when no modal widget is up and when it is of another kind;
        // either way the search goes on.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            inspect(*box);
        } else if (triesLeft == 0) {
            ADD_FAILURE() << "no error report came up";
        } else {
            QTimer::singleShot(100, [this, inspect, triesLeft] { Poll(inspect, triesLeft - 1); });
        }
    }
};

TEST_F(ErrorReportBox, IsAModalErrorBoxTitledWithTheApplicationTitle) {
    bool seen = false;
    WhenShown([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Velmora");
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_TRUE(box.isModal());
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The line break given as \r\n appears as \n, and the message's own full stop is not
        // doubled.
        EXPECT_EQ(box.text(),
                  "Socket Error # 111\nConnection refused.\n\n"
                  "Press OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok));
        EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel));
        seen = true;
        // Comes last, because the click closes the box and lets ShowException return.
        box.button(QMessageBox::Ok)->click();
    });

    application.ShowException("Socket Error # 111\r\nConnection refused.");

    // Without this flag the checks inside the callback could be skipped unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(application.Terminated());
}

TEST_F(ErrorReportBox, ServerTextIsNotReadAsMarkup) {
    std::string shown;
    WhenShown([&](QMessageBox& box) {
        shown = box.text().toStdString();
        box.button(QMessageBox::Cancel)->click();
    });

    application.ShowException("HTTP/1.1 500 <b>Oops</b>");

    // Compares the first line only. The tags appear literally, and a full stop is added because
    // the message did not end with one.
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "HTTP/1.1 500 <b>Oops</b>.");
}

TEST_F(ErrorReportBox, NothingIsReportedOnceTheProgramIsEnding) {
    application.Terminate();
    bool boxShown = false;
    // WhenShown does not fit here, since it fails when no box appears. This looks once, and closes
    // a box that did come up so that the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->reject();
        }
    });

    application.ShowException("GetVersion failed");
    // With no box there was no event loop to fire the timer, so it is run here, before boxShown is
    // read and goes out of scope.
    QApplication::processEvents();

    EXPECT_FALSE(boxShown);
}

}  // namespace
}  // namespace velmora
