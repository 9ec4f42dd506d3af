// The whole run in process: check, message loop and the ways it ends, on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "loopback_server.h"
#include "qt_toolkit_source.h"
#include "temp_folder.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "toolkit/qt/main_window.h"
#include "update_files.h"

namespace velmora {
namespace {

// Runs the check and the message loop in process against a loopback server, a temporary folder and
// Qt's own window. Form takes its application and folder from the fields above it, so the
// declaration order matters.
class Lifecycle : public testing::Test {
protected:
    Lifecycle() { application.SetTitle("Velmora"); }

    void OfferNewerVersion() {
        server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0")));
        folder.Write("VelmoraConfig.xml", test::QuadernoConfig("1.1.0.3", server.Url("/v")));
    }

    // Runs the message loop, doing action once it runs; a loop still running after 10 s fails.
    void RunDoing(std::function<void()> action) {
        bool timedOut = false;
        // Both timers are queued first because Run returns only when the loop has ended.
        QTimer::singleShot(0, action);
        QTimer::singleShot(10000, [&] {
            timedOut = true;
            QApplication::exit(0);
        });
        application.Run();
        EXPECT_FALSE(timedOut) << "the message loop did not end";
    }

    test::TTempFolder folder;
    test::TLoopbackServer server;
    TQtMainWindow& Window() { return test::StartedQtToolkit(application).Window(form); }

    TApplication application{test::QtToolkitSource()};
    TMainForm form{application, folder.Folder()};
};

TEST_F(Lifecycle, ChiudiEndsTheMessageLoop) {
    OfferNewerVersion();
    application.CreateForm(form);
    // Cleared only after CreateForm; the window is still expected to be visible once the loop
    // runs.
    application.SetShowMainForm(false);
    ASSERT_NE(application.StartedToolkit(), nullptr);

    RunDoing([&] {
        EXPECT_TRUE(Window().isVisible());
        EXPECT_EQ(Window().windowTitle(), "Quaderno - Velmora");
        Window().findChild<QPushButton*>("Button1")->click();
    });

    EXPECT_TRUE(application.Terminated());
}

TEST_F(Lifecycle, CloseBoxEndsTheMessageLoop) {
    OfferNewerVersion();
    application.CreateForm(form);
    ASSERT_NE(application.StartedToolkit(), nullptr);

    RunDoing([&] { Window().close(); });

    EXPECT_FALSE(Window().isVisible());
}

// Every answer to the report ends the program; the window never shows after a failure.
TEST_F(Lifecycle, AnyAnswerToTheErrorReportEndsTheProgram) {
    for (const QMessageBox::StandardButton answer : {QMessageBox::Ok, QMessageBox::Cancel}) {
        SCOPED_TRACE(answer);
        // With no VelmoraConfig.xml in the folder the check fails and reports an error.
        test::TTempFolder emptyFolder;
        // A fresh application and form for each answer, so Terminated can't be left over from the
        // previous one.
        TApplication caseApplication{test::QtToolkitSource()};
        ASSERT_NE(caseApplication.StartedToolkit(), nullptr);
        TMainForm caseForm(caseApplication, emptyFolder.Folder());
        bool answered = false;
        // Queued before the report appears: a modal box blocks its caller, and its own event loop
        // runs this click.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda, so answered stays false and the check after
            // Run fails too.
            ASSERT_NE(box, nullptr);
            box->button(answer)->click();
            answered = true;
        });

        caseApplication.CreateForm(caseForm);
        caseApplication.Run();

        EXPECT_TRUE(answered);
        EXPECT_TRUE(caseApplication.Terminated());
        EXPECT_FALSE(caseForm.Visible());
    }
}

}  // namespace
}  // namespace velmora
