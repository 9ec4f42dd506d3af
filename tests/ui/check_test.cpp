// The update check's cases that reach Qt itself: the pictures it hands the form and the runs with
// no display to connect to.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "toolkit/qt/own_assets.h"
#include "toolkit/qt/qt_picture.h"
#include "update_check_fixture.h"

namespace velmora {
namespace {

using test::UpdateCheck;

// No display and no platform named while it lives; the test's platform comes back after.
class TNoDisplay {
public:
    TNoDisplay() {
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("DISPLAY");
    }
    ~TNoDisplay() { setenv("QT_QPA_PLATFORM", platform_.c_str(), 1); }
    TNoDisplay(const TNoDisplay&) = delete;
    TNoDisplay& operator=(const TNoDisplay&) = delete;

private:
    const std::string platform_ = std::getenv("QT_QPA_PLATFORM") != nullptr ? std::getenv("QT_QPA_PLATFORM") : "";
};

TEST_F(UpdateCheck, IconIsLoadedFromTheFolderWhenTheFileExists) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.Folder() + "app.PNG"), "png"));
    WriteConfig("1.1.0.3", "app.PNG");

    form.FormCreate();

    EXPECT_EQ(ImageOf(form.Image1).size(), QSize(20, 10));
    EXPECT_EQ(ImageOf(form.Image1).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(toolkitsMade, 0);  // a PNG picture needs no toolkit
}

TEST_F(UpdateCheck, IconThatIsNoFileKeepsTheBuiltInPicture) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    std::filesystem::create_directory(folder.Folder() + "icons");
    for (const char* icon : {"", "absent.png", "icons"}) {
        SCOPED_TRACE(icon);
        TMainForm iconForm(application, folder.Folder());
        folder.Write("VelmoraConfig.xml", Config("1.1.0.3", icon));

        iconForm.FormCreate();

        EXPECT_TRUE(iconForm.Image1.Empty());
        EXPECT_EQ(ImageOf(iconForm.Image1), BuiltInPicture());
        EXPECT_TRUE(iconForm.Visible());
    }
}

// A failure with no display to show the report on goes to standard error; the program then ends.
TEST_F(UpdateCheck, FailureWithoutDisplayIsWrittenToStandardError) {
    const TNoDisplay noDisplay;

    const std::string written = test::StandardErrorOfRun(application, form);

    EXPECT_EQ(written, "Velmora: Unable to open file \"" + folder.Folder() + "VelmoraConfig.xml\".\n");
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(UpdateCheck, NewerVersionWithoutDisplayIsWrittenToStandardError) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    WriteConfig("1.1.0.3");
    const TNoDisplay noDisplay;

    const std::string written = test::StandardErrorOfRun(application, form);

    EXPECT_EQ(written,
              "Velmora: no display to show the window on. It reads:\n"
              "Quaderno - Velmora\nQuaderno\nKeeps your notes in order\nVersione in uso: 1.1.0.3\n"
              "Example Software\nwww.example.com\nNuova versione: 1.2.0.0\n"
              "Visita https://www.example.com/quaderno/download\n");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
}  // namespace velmora
