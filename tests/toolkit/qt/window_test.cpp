// The window as built on Qt's offscreen platform: frame, layout, looks, picture, keys.
#include <gtest/gtest.h>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "picture_bytes.h"
#include "recording_form.h"
#include "toolkit/main_form_controls.h"
#include "toolkit/maker.h"
#include "toolkit/qt/group_box.h"
#include "toolkit/qt/own_assets.h"
#include "toolkit/qt/qt_picture.h"
#include "window_fixture.h"

namespace velmora {
namespace {

using MainWindow = test::WindowFixture;

// Window flags and size limits are read from the built widget without showing it. A minimum and a
// maximum both equal to the size are what keep a user from resizing it.
TEST_F(MainWindow, IsAFixedAlwaysOnTopDialogWithoutMinimiseOrMaximise) {
    TQtMainWindow& window = Window();

    EXPECT_EQ(window.windowTitle(), "Quaderno - Velmora");
    EXPECT_EQ(window.size(), QSize(374, 299));
    EXPECT_EQ(window.minimumSize(), QSize(374, 299));
    EXPECT_EQ(window.maximumSize(), QSize(374, 299));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(MainWindow, PanelsGroupBoxButtonAndPictureBoxStandWhereTheLayoutSays) {
    auto* panel1 = Child<QFrame>("Panel1");
    auto* panel2 = Child<QFrame>("Panel2");
    EXPECT_EQ(panel1->geometry(), QRect(0, 0, 374, 279));
    // The footer covers the last 3 rows of Panel1 and lies over it.
    EXPECT_EQ(panel2->geometry(), QRect(0, 276, 374, 23));
    // Sibling widgets are painted in the order of their parent's child list, so the higher index
    // is what puts Panel2 on top in the rows where the two overlap.
    EXPECT_GT(Window().children().indexOf(panel2), Window().children().indexOf(panel1));

    auto* image1 = Child("Image1");
    EXPECT_EQ(image1->parentWidget(), panel1);
    EXPECT_EQ(image1->geometry(), QRect(11, 16, 45, 40));

    auto* groupBox1 = Child<QGroupBox>("GroupBox1");
    EXPECT_EQ(groupBox1->parentWidget(), panel1);
    EXPECT_EQ(groupBox1->geometry(), QRect(13, 128, 349, 112));
    EXPECT_EQ(groupBox1->title(), "Disponibile una nuova versione");
    EXPECT_TRUE(groupBox1->font().bold());

    auto* button1 = Child<QPushButton>("Button1");
    EXPECT_EQ(button1->parentWidget(), panel1);
    EXPECT_EQ(button1->geometry(), QRect(280, 248, 75, 25));
    EXPECT_EQ(button1->text(), "Chiudi");
    // A push button inside a QDialog is auto-default unless told otherwise, and Return would then
    // press it. Both properties must be off for Return to leave Chiudi alone.
    EXPECT_FALSE(button1->isDefault());
    EXPECT_FALSE(button1->autoDefault());
}

// The caption a label, group box or button shows.
QString ShownCaption(const QWidget* widget) {
    // The casts are tried in turn and the last one is not checked for null, so callers may pass
    // only a label, a group box or a button. The table test below filters out panels and pictures
    // before calling.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* groupBox = qobject_cast<const QGroupBox*>(widget)) return groupBox->title();
    return qobject_cast<const QPushButton*>(widget)->text();
}

// Every control as its entry in the window's table says: parent, place, caption, look, cursor.
TEST_F(MainWindow, EveryControlIsAsItsTableEntrySays) {
    const QColor plainText = QApplication::palette().color(QPalette::WindowText);
    for (const TControl& control : MainFormControls) {
        SCOPED_TRACE(control.name);
        auto* widget = Child<QWidget>(control.name);
        ASSERT_NE(widget, nullptr);
        // A group box's children stand in its client area.
        const QString parent =
            control.parent.empty()
                ? "MainForm"
                : QString::fromUtf8(control.parent.data(), static_cast<qsizetype>(control.parent.size())) +
                      (InGroupBox(control) ? "Client" : "");
        // The expected name is "MainForm" for an entry without a parent, the parent's own name for
        // one in a panel, and "GroupBox1Client" for one whose parent is GroupBox1.
        EXPECT_EQ(widget->parentWidget()->objectName(), parent);

        // Positions are compared in the direct parent's coordinates, the system that pos()
        // reports.
        const TDesignRect place = PlaceOf(control, form.ClientHeight);
        EXPECT_EQ(widget->pos(), QPoint(place.left, place.top));
        if (control.kind == TControlKind::ckLabel) {
            // A label's size follows from its text and font, so the width and height of its entry
            // are not compared. The other kinds must match theirs exactly.
            EXPECT_EQ(widget->size(), widget->sizeHint());  // sized to its caption
        } else {
            EXPECT_EQ(widget->size(), QSize(place.width, place.height));
        }

        if (control.kind != TControlKind::ckPanel && control.kind != TControlKind::ckPicture) {
            EXPECT_EQ(ShownCaption(widget), QString::fromStdString(CaptionOf(control, form)));
        }
        EXPECT_EQ(widget->font().bold(), control.bold);
        // An entry without a colour of its own is expected to keep the application palette's text
        // colour.
        const QColor colour =
            control.colour ? QColor(control.colour->red, control.colour->green, control.colour->blue) : plainText;
        EXPECT_EQ(widget->palette().color(QPalette::WindowText), colour);
        EXPECT_EQ(widget->cursor().shape(), control.handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

// A click on each control runs the handler its entry names, and no other.
TEST_F(MainWindow, EachClickRunsTheHandlerTheTableNames) {
    // The toolkit has to be started before the window below is constructed, because Qt allows no
    // widget without a QApplication.
    ASSERT_NE(application.StartedToolkit(), nullptr);
    test::TRecordingForm recording;
    // This window is built directly on the recording form instead of the fixture's form, so clicks
    // are noted and nothing is opened or ended. The form is declared first and therefore outlives
    // the window that refers to it.
    TQtMainWindow window(recording);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    for (const TControl& control : MainFormControls) {
        SCOPED_TRACE(control.name);
        auto* widget = window.findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr);
        // Emptied for each control, so that a handler run by an earlier click cannot satisfy this
        // one.
        recording.clicked.clear();
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(1, 1));
        const std::string handler = test::TRecordingForm::HandlerName(control.onClick);
        // HandlerName runs the entry's handler on a scratch form, leaving this record untouched.
        // An entry with no handler gives an empty name and must leave the record empty. Comparing
        // whole vectors also catches a handler that runs twice or a second one that runs as well.
        EXPECT_EQ(recording.clicked, handler.empty() ? std::vector<std::string>{} : std::vector<std::string>{handler});
    }
}

// The numbers and looks a reader of the window sees, pinned apart from the table: the red line
// of the new version and the footer.
TEST_F(MainWindow, ShowsTheNewVersionInRedAndTheFooterBelow) {
    const QColor linkBlue(0, 128, 192);
    struct TCase {
        const char* name;
        QPoint position;
        QString caption;
        bool bold;
        QColor colour;
    };
    // Positions count from each label's direct parent: {6, 16} lies within the group box's client
    // area, {264, 4} within the footer.
    const TCase cases[] = {
        {"Lappversavail", {6, 16}, "Nuova versione: 1.2.0.0", true, QColor(255, 0, 0)},
        {"Lappwebpage", {6, 48}, "Visita https://www.example.com/quaderno/download", false, QColor(0, 0, 255)},
        {"lvelmora", {8, 4}, "Velmora (1.0.0.10)", true, linkBlue},
        {"Label6", {164, 4}, MakerName, false, QApplication::palette().color(QPalette::WindowText)},
        {"Label5", {264, 4}, MakerHost, false, linkBlue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel* label = Child(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x(), c.position.x());
        EXPECT_EQ(label->y(), c.position.y());
        EXPECT_EQ(label->text(), c.caption);
        EXPECT_EQ(label->font().bold(), c.bold);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour);
    }
    // Two steps up, because the client widget stands between the label and GroupBox1. The footer's
    // labels sit directly in Panel2, one step up.
    EXPECT_EQ(Child("Lappversavail")->parentWidget()->parentWidget()->objectName(), "GroupBox1");
    EXPECT_EQ(Child("Label5")->parentWidget()->objectName(), "Panel2");
}

// The group box's labels stand in its client area: below its caption, inside its frame.
TEST_F(MainWindow, GroupBoxClientAreaLiesBelowItsCaption) {
    Window().ShowOnDesktop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(), 5000));
    auto* client = Child<QWidget>("GroupBox1Client");
    auto* groupBox1 = Child<QGroupBox>("GroupBox1");
    EXPECT_EQ(client->parentWidget(), groupBox1);
    // The client widget's y counts from the top of the group box, so it must be at least one line
    // of the caption's font.
    EXPECT_GE(client->y(), groupBox1->fontMetrics().height());
    EXPECT_TRUE(groupBox1->rect().contains(client->geometry()));
}

TEST_F(MainWindow, CaptionsAreShownAsPlainText) {
    // The fields are set before the first Child call, since that call builds the window from them.
    form.Lappname = "<b>Quaderno</b> &amp; co";
    form.Lappwebpage = "Visita <img src=\"file:///etc/passwd\">";

    EXPECT_EQ(Child("Lappname")->text(), "<b>Quaderno</b> &amp; co");
    // With Qt's automatic format, tags like these could be taken as rich text: the bold tags would
    // vanish from view and the img would name a local file to load. Plain text shows every
    // character as written.
    EXPECT_EQ(Child("Lappname")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Child("Lappwebpage")->textFormat(), Qt::PlainText);
}

TEST_F(MainWindow, PictureIsScaledToFitKeepingItsProportions) {
    struct TCase {
        QSize picture;
        QSize shown;
    };
    // The scale is the smaller of 45/width and 40/height. For 90x40 that is min(0.5, 1) = 0.5,
    // giving 45x20; for 20x80 it is min(2.25, 0.5) = 0.5, giving 10x40; for 9x8 both are 5, giving
    // 45x40.
    const TCase cases[] = {
        {{32, 32}, {40, 40}},    // the built-in icon's size
        {{90, 40}, {45, 20}},    // wide: the width decides
        {{20, 80}, {10, 40}},    // tall: the height decides
        {{450, 400}, {45, 40}},  // the box's own proportions
        {{9, 8}, {45, 40}},      // small pictures grow
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.picture.width()) + "x" + testing::PrintToString(c.picture.height()));
        // Each case has its own folder, form and window, so no picture carries over from the case
        // before.
        test::TTempFolder caseFolder;
        TMainForm caseForm(application, caseFolder.Folder());
        caseForm.Image1 = test::PngPicture(QImage(c.picture, QImage::Format_RGB32));
        EXPECT_NE(application.StartedToolkit(), nullptr);
        TQtMainWindow caseWindow(caseForm);
        auto* image1 = caseWindow.findChild<QLabel*>("Image1");
        ASSERT_NE(image1, nullptr);
        EXPECT_EQ(image1->pixmap().size(), c.shown);
    }
}

TEST_F(MainWindow, PictureIsDrawnFromTheTopLeftCorner) {
    QImage wide(90, 40, QImage::Format_RGB32);
    wide.fill(Qt::red);
    form.Image1 = test::PngPicture(wide);
    QLabel* image1 = Child("Image1");

    const QImage drawn = image1->grab().toImage();

    // The 90x40 picture shrinks to 45x20 and should fill rows 0 to 19 of the 40-row box. (44, 19)
    // is its last pixel and (0, 25) lies below it. Centred vertically it would cover rows 10 to
    // 29, and the first and last checks would both fail.
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(44, 19), QColor(Qt::red));
    EXPECT_NE(drawn.pixelColor(0, 25), QColor(Qt::red));
}

// An empty picture, as the form holds when "AppIcon" names no file, shows the built-in one.
TEST_F(MainWindow, EmptyPictureShowsTheBuiltInOne) {
    // Guards the premise: with a picture already in the form, the comparison below would say
    // nothing about the fallback.
    ASSERT_TRUE(form.Image1.Empty());
    const QImage builtIn = BuiltInPicture();
    ASSERT_EQ(builtIn.size(), QSize(32, 32));

    const QImage shown = Child("Image1")->pixmap().toImage();

    EXPECT_EQ(shown.size(), QSize(40, 40));
    // The expected image also goes through a QPixmap and back, so a change of pixel format on the
    // way cannot make equal pictures compare as different.
    EXPECT_EQ(
        shown,
        QPixmap::fromImage(builtIn.scaled(QSize(45, 40), Qt::KeepAspectRatio, Qt::SmoothTransformation)).toImage());
}

TEST_F(MainWindow, OpensCentredOnTheDesktopWithTheFocusOnPanel1) {
    TQtMainWindow& window = Window();
    window.ShowOnDesktop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));

    QRect desktop;
    // The union starts from a null rectangle, which adds nothing, and grows to the bounding box of
    // all screens.
    for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
    // Integer centres of odd and even sizes can differ by a pixel, so a total offset of one is
    // accepted.
    EXPECT_LE((window.frameGeometry().center() - desktop.center()).manhattanLength(), 1);
    // The window's own focusWidget() is asked, not the application's, so the check does not depend
    // on the window being active.
    EXPECT_EQ(window.focusWidget(), Child<QWidget>("Panel1"));
}

TEST_F(MainWindow, ReturnAndEscapeLeaveItOpen) {
    TQtMainWindow& window = Window();
    window.ShowOnDesktop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));

    // A QDialog by default closes on Escape and passes Return to its default button; here neither
    // may happen. Enter, the keypad's key, has a code of its own and is sent to Panel1, where the
    // focus starts.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(Child<QWidget>("Panel1"), Qt::Key_Enter);

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(application.Terminated());
}

TEST_F(MainWindow, SpaceOnChiudiEndsTheProgram) {
    TQtMainWindow& window = Window();
    window.ShowOnDesktop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    auto* button1 = Child<QPushButton>("Button1");
    button1->setFocus();

    // Return has to be tried before Space: once Space has ended the program, Terminated() could no
    // longer show that Return did nothing.
    QTest::keyClick(button1, Qt::Key_Return);
    EXPECT_FALSE(application.Terminated()) << "Return on Chiudi does nothing: it is no default button";
    QTest::keyClick(button1, Qt::Key_Space);
    EXPECT_TRUE(application.Terminated());
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// GroupBox1 draws its frame itself (so no image reader is guessed for it); it must look as Qt's,
// pixel for pixel.
TEST_F(MainWindow, GroupBoxLooksAsQtsOwn) {
    const auto* groupBox1 = Child<QGroupBox>("GroupBox1");
    // Child finds it through the base class, so this cast proves that the window really uses
    // TGroupBox; otherwise the comparison below would be about a class the window does not show.
    ASSERT_NE(dynamic_cast<const TGroupBox*>(groupBox1), nullptr);
    TGroupBox ours(groupBox1->title(), nullptr);
    QGroupBox qtsOwn(groupBox1->title());
    // Both boxes get the same title, font and size, leaving the drawing code as the difference
    // under test. Neither has a parent or is shown, as grab() renders a hidden widget too.
    for (QGroupBox* box : {static_cast<QGroupBox*>(&ours), &qtsOwn}) {
        box->setFont(groupBox1->font());
        box->resize(groupBox1->size());
    }

    EXPECT_EQ(ours.grab().toImage(), qtsOwn.grab().toImage());
}

}  // namespace
}  // namespace velmora
