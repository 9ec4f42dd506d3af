// The window in each language of the table, on Qt's offscreen platform, run at 1x and at 2x: its
// texts read back from the widgets and the accessibility tree, the captions fitted with nothing cut
// or overlapping, Arabic mirrored, and each script drawn with its own glyphs.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <memory>
#include <string>
#include <vector>

#include "newer_form.h"
#include "qt_toolkit_source.h"
#include "temp_folder.h"
#include "toolkit/caption_fit.h"
#include "toolkit/languages.h"
#include "toolkit/main_form_controls.h"
#include "ui/app_language.h"
#include "ui/application.h"
#include "ui/main_form.h"
#include "toolkit/qt/main_window.h"

namespace velmora {
namespace {

class LanguageWindow : public testing::Test {
protected:
    LanguageWindow() { application.SetTitle("Velmora"); }

    // A window filled as after a newer check in language.
    std::unique_ptr<TQtMainWindow> WindowIn(const TLanguage& language) {
        test::FillAsAfterANewerCheckIn(form, language);
        EXPECT_NE(application.StartedToolkit(), nullptr);
        return std::make_unique<TQtMainWindow>(form);
    }

    template <typename TWidget = QWidget>
    static TWidget* Child(const TQtMainWindow& window, const char* name) {
        auto* child = window.findChild<TWidget*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    test::TTempFolder folder;
    TApplication application{test::QtToolkitSource()};
    TMainForm form{application, folder.Folder()};
};

QString Qt(const std::string& text) {
    return QString::fromStdString(text);
}

// What a widget's caption needs in its own font; for a group box its caption and the frame's
// margins at either side.
int NeededWidth(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->fontMetrics().horizontalAdvance(label->text());
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        return button->fontMetrics().horizontalAdvance(button->text());
    }
    const auto* groupBox = qobject_cast<const QGroupBox*>(widget);
    QStyleOptionGroupBox option;
    option.initFrom(groupBox);
    option.text = groupBox->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        groupBox->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, groupBox);
    return std::max(label.right(), groupBox->width() - 1 - label.left()) + 1;
}

// Where widget draws anything in its parent: the box around the pixels unlike its corner's.
QRect InkBox(QWidget* widget) {
    const QImage drawn = widget->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    QRect box;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != drawn.pixel(0, 0)) box |= QRect(x, y, 1, 1);
        }
    }
    return QRect(widget->pos() + box.topLeft() / ratio, box.size() / ratio);
}

TEST_F(LanguageWindow, ShowsItsRowsTextsInWidgetsAndAccessibilityTree) {
    for (const TLanguage& language : Languages) {
        SCOPED_TRACE(language.name);
        const auto window = WindowIn(language);
        EXPECT_EQ(window->size(), QSize(374, 299));
        const std::pair<const char*, std::string> shown[] = {
            {"Label1", language.publisher},
            {"Label2", language.webSite},
            {"Lappvers", language.versionInUse + LeftToRightRun("1.1.0.3", language)},
            {"Lappversavail", language.newVersion + LeftToRightRun("1.2.0.0", language)},
            {"Lappwebpage", language.visit + LeftToRightRun("https://www.example.com/quaderno/download", language)},
            {"Label8", LeftToRightRun("www.example.com", language)},
            {"lvelmora", LeftToRightRun("Velmora (1.0.0.10)", language)},
        };
        for (const auto& [name, text] : shown) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Child<QLabel>(*window, name)->text(), Qt(text));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Child(*window, name));
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Name), Qt(text));
        }
        EXPECT_EQ(Child<QGroupBox>(*window, "GroupBox1")->title(), Qt(language.newVersionBox));
        EXPECT_EQ(Child<QPushButton>(*window, "Button1")->text(), Qt(language.close));
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Child(*window, "Button1"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(QAccessible::Name), Qt(language.close));
        EXPECT_EQ(window->layoutDirection(), language.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

// Every control inside its holder, none covering another, no caption wider than its control.
TEST_F(LanguageWindow, FitsEveryCaptionWithNothingCutOrOverlapping) {
    for (const TLanguage& language : Languages) {
        SCOPED_TRACE(language.name);
        const auto window = WindowIn(language);
        window->show();
        std::vector<QWidget*> placed;
        for (const TControl& control : MainFormControls) {
            SCOPED_TRACE(control.name);
            QWidget* widget = Child(*window, control.name);
            ASSERT_NE(widget, nullptr);
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
                << "outside its holder: " << widget->geometry().x() << "," << widget->geometry().y() << " "
                << widget->width() << "x" << widget->height();
            if (control.kind != TControlKind::ckPanel && control.kind != TControlKind::ckPicture) {
                EXPECT_LE(NeededWidth(widget), widget->width());
            }
            // A label sizes itself to the taller lines of a fall-back font, for a script its own
            // font lacks; what it draws must not touch what another draws.
            const auto area = [](QWidget* shown) {
                return qobject_cast<QLabel*>(shown) != nullptr ? InkBox(shown) : shown->geometry();
            };
            for (QWidget* other : placed) {
                if (other->parentWidget() != widget->parentWidget() || control.kind == TControlKind::ckPanel) continue;
                EXPECT_FALSE(area(widget).intersects(area(other))) << "covers " << other->objectName().toStdString();
            }
            placed.push_back(widget);
        }
        // The captions column, right-aligned, and the values beyond it.
        const QRect label1 = Child(*window, "Label1")->geometry();
        const QRect label2 = Child(*window, "Label2")->geometry();
        const QRect label7 = Child(*window, "Label7")->geometry();
        const QRect button1 = Child(*window, "Button1")->geometry();
        if (&language == &DesignLanguage) {
            EXPECT_EQ(label1.topLeft(), QPoint(11, 80));
            EXPECT_EQ(label2.topLeft(), QPoint(27, 96));
            EXPECT_EQ(label7.topLeft(), QPoint(88, 80));
            EXPECT_EQ(button1, QRect(280, 248, 75, 25));
        } else if (!language.rightToLeft) {
            EXPECT_EQ(std::min(label1.left(), label2.left()), 11);
            EXPECT_EQ(label1.right(), label2.right());
            EXPECT_EQ(label7.left(), std::max(88, label1.right() + 1 + CaptionsGap));
            EXPECT_EQ(Child(*window, "Label8")->x(), label7.left());
            EXPECT_EQ(button1.right(), 354);
            EXPECT_EQ(button1.width(), std::max(75, NeededWidth(Child(*window, "Button1")) + 2 * ButtonPadding));
        }
    }
}

// Arabic's places are the exact mirror of the same captions laid out left to right.
TEST_F(LanguageWindow, ArabicIsTheMirrorOfItsLeftToRightLayout) {
    const TLanguage& arabic = Languages.back();
    ASSERT_TRUE(arabic.rightToLeft);
    TLanguage leftToRight = arabic;
    leftToRight.rightToLeft = false;
    const auto mirrored = WindowIn(arabic);
    test::TTempFolder otherFolder;
    TMainForm otherForm(application, otherFolder.Folder());
    test::FillAsAfterANewerCheckIn(otherForm, arabic);
    otherForm.Language = &leftToRight;
    TQtMainWindow plain(otherForm);
    mirrored->show();
    plain.show();
    for (const TControl& control : MainFormControls) {
        SCOPED_TRACE(control.name);
        const QWidget* ltr = Child(plain, control.name);
        const QWidget* rtl = Child(*mirrored, control.name);
        ASSERT_NE(ltr, nullptr);
        ASSERT_NE(rtl, nullptr);
        const int parentWidth = ltr->parentWidget()->width();
        EXPECT_EQ(rtl->parentWidget()->width(), parentWidth);
        const QRect place = ltr->geometry();
        EXPECT_EQ(rtl->geometry(),
                  QRect(parentWidth - place.left() - place.width(), place.top(), place.width(), place.height()));
    }
    EXPECT_EQ(Child(*mirrored, "Image1")->x(), 374 - 11 - 45);
    EXPECT_EQ(Child(*mirrored, "GroupBox1")->x(), 374 - 13 - 349);
    EXPECT_EQ(Child(*mirrored, "Button1")->geometry().left(),
              374 - plain.findChild<QWidget*>("Button1")->geometry().right() - 1);
    // The footer's order is reversed.
    EXPECT_GT(Child(*mirrored, "lvelmora")->x(), Child(*mirrored, "Label5")->x());
}

// A character drawn alone in font, as black on white.
QImage Drawn(const QString& character, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.height() * 2, metrics.height() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, character);
    return image;
}

// Each script's captions are drawn with glyphs of their own, not the empty box of a character no
// font has, and the window shows them.
TEST_F(LanguageWindow, EachScriptIsDrawnWithItsOwnGlyphs) {
    for (const char* tag : {"de", "ru", "ja", "ko", "zh-Hans", "zh-Hant", "ar"}) {
        SCOPED_TRACE(tag);
        const auto window = WindowIn(*LanguageOfTag(tag));
        window->show();
        const QImage screenshot = window->grab().toImage();
        // Bold and regular: each weight finds its glyphs.
        for (const char* name : {"Label1", "Label2", "Lappvers", "Button1", "GroupBox1", "Lappversavail"}) {
            SCOPED_TRACE(name);
            const QWidget* widget = Child(*window, name);
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
            if (const auto* button = qobject_cast<const QPushButton*>(widget)) text = button->text();
            if (const auto* groupBox = qobject_cast<const QGroupBox*>(widget)) text = groupBox->title();
            const QImage missing = Drawn(QString::fromUcs4(U"\U0010FFFD", 1), widget->font());
            const QImage blank = Drawn(" ", widget->font());
            for (const QChar character : text) {
                if (character.isSpace() || character.category() == QChar::Other_Format ||
                    character.category() == QChar::Punctuation_Other) {
                    continue;
                }
                const QImage drawn = Drawn(character, widget->font());
                EXPECT_NE(drawn, missing) << "no glyph for U+" << std::hex << static_cast<int>(character.unicode());
                EXPECT_NE(drawn, blank) << "nothing drawn for U+" << std::hex << static_cast<int>(character.unicode());
            }
            // The window's own pixels there are not all of one colour.
            const QRect area(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
            const qreal ratio = screenshot.devicePixelRatio();
            const QImage shown = screenshot.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
            QImage plain(shown.size(), shown.format());
            plain.fill(shown.pixel(0, 0));
            EXPECT_NE(shown, plain);
        }
    }
}

}  // namespace
}  // namespace velmora
