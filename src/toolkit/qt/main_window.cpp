#include "toolkit/qt/main_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMoveEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <map>
#include <string>
#include <string_view>

#include "toolkit/caption_fit.h"
#include "toolkit/form_view.h"
#include "toolkit/main_form_controls.h"
#include "toolkit/qt/clickable_label.h"
#include "toolkit/qt/group_box.h"
#include "toolkit/qt/qt_picture.h"

namespace velmora {
namespace {

QColor ColourOf(TRgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

QRect RectOf(const TDesignRect& place) {
    return {place.left, place.top, place.width, place.height};
}

QString NameOf(const TControl& control) {
    return QString::fromUtf8(control.name);
}

void SetColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void SetBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

// A label that sizes itself to its caption; a link when the entry has a click handler.
QLabel* AddLabel(QWidget* parent, const TControl& control, TFormView& form) {
    const std::string caption = CaptionOf(control, form);
    QLabel* label = IsLink(control) ? new TClickableLabel(parent, [&form, &control] { (form.*control.onClick)(); })
                                    : new QLabel(parent);
    // Captions come from the configuration and the network: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(caption));
    // A link without a caption shows nothing: Tab must not stop on it.
    if (IsLink(control) && caption.empty()) label->setFocusPolicy(Qt::NoFocus);
    label->move(control.place.left, control.place.top);
    return label;
}

QFrame* AddPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

// The picture scaled to the largest size that fits the box with its proportions kept.
QPixmap FittedPicture(const QImage& picture) {
    if (picture.isNull()) return {};
    return QPixmap::fromImage(picture.scaled(RectOf(Image1Box).size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The client area of groupBox, where its children stand: below the caption and inside the frame.
QWidget* AddClientArea(QGroupBox* groupBox, const QString& name) {
    auto* client = new QWidget(groupBox);
    client->setObjectName(name);
    auto* clientLayout = new QVBoxLayout(groupBox);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(client);
    return client;
}

}  // namespace

TQtMainWindow::TQtMainWindow(TFormView& form)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      form_(form) {
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(form.Caption));
    setFixedSize(DesignClientWidth, form.ClientHeight);

    // Where each control's children go.
    std::map<std::string_view, QWidget*> parents{{"", this}};
    for (const TControl& control : MainFormControls) {
        QWidget* parent = parents.at(control.parent);
        QWidget* widget = nullptr;
        QWidget* childrensParent = nullptr;
        switch (control.kind) {
            case TControlKind::ckPanel:
                widget = AddPanel(parent);
                break;
            case TControlKind::ckPicture: {
                auto* picture = new QLabel(parent);
                picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                picture->setPixmap(FittedPicture(ImageOf(form.Image1)));
                picture->setAccessibleName(QString::fromStdString(form.Lappname));
                widget = picture;
                break;
            }
            case TControlKind::ckLabel:
                widget = AddLabel(parent, control, form);
                break;
            case TControlKind::ckGroupBox: {
                auto* groupBox = new TGroupBox(QString::fromStdString(CaptionOf(control, form)), parent);
                childrensParent = AddClientArea(groupBox, NameOf(control) + "Client");
                widget = groupBox;
                break;
            }
            case TControlKind::ckButton: {
                // Neither default nor cancel.
                auto* button = new QPushButton(QString::fromStdString(CaptionOf(control, form)), parent);
                button->setAutoDefault(false);
                button->setDefault(false);
                connect(button, &QPushButton::clicked, this, [&form, &control] { (form.*control.onClick)(); });
                widget = button;
                break;
            }
        }
        widget->setObjectName(NameOf(control));
        SetBold(widget, control.bold);
        if (control.colour) SetColour(widget, ColourOf(*control.colour));
        if (control.handCursor) widget->setCursor(Qt::PointingHandCursor);
        if (control.kind == TControlKind::ckLabel) {
            widget->adjustSize();
        } else {
            widget->setGeometry(RectOf(PlaceOf(control, form.ClientHeight)));
        }
        parents[control.name] = childrensParent != nullptr ? childrensParent : widget;
    }

    FitToLanguage(*form.Language);

    QWidget* firstFocus = findChild<QWidget*>(QString::fromUtf8(FirstFocus.data(), FirstFocus.size()));
    firstFocus->setFocusPolicy(Qt::StrongFocus);
    // It takes the first focus: a screen reader then announces the window.
    firstFocus->setAccessibleName(windowTitle());
    firstFocus->setFocus();
}

void TQtMainWindow::FitToLanguage(const TLanguage& language) {
    if (IsDesignLanguage(language)) return;
    if (language.rightToLeft) setLayoutDirection(Qt::RightToLeft);
    const auto widthOf = [this](const char* name) { return findChild<QWidget*>(name)->width(); };
    const auto* button1 = findChild<QPushButton*>("Button1");
    const TCaptionWidths widths{widthOf("Label1"), widthOf("Label2"),
                                button1->fontMetrics().horizontalAdvance(button1->text())};
    for (const TControl& control : MainFormControls) {
        auto* widget = findChild<QWidget*>(NameOf(control));
        // A group box's client area takes its place only when its layout runs.
        if (QLayout* layout = widget->layout()) layout->activate();
        const QRect rect = widget->geometry();
        TDesignRect place{rect.x(), rect.y(), rect.width(), rect.height()};
        place = FittedPlace(control, place, language, widths, [](int value) { return value; });
        // Qt mirrors layouts, not the places given by hand.
        if (language.rightToLeft) place = Mirrored(place, widget->parentWidget()->width());
        widget->setGeometry(RectOf(place));
    }
}

void TQtMainWindow::ShowOnDesktop() {
    // Centred before showing, as far as the frame is known; moveEvent centres it again once the
    // window manager has framed it.
    CentreOnDesktop();
    show();
    CentreOnDesktop();
}

void TQtMainWindow::CentreOnDesktop() {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
    QRect frame = frameGeometry();
    frame.moveCenter(desktop.center());
    move(frame.topLeft());
}

void TQtMainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager tells the size of its frame (title bar, borders) only once it has framed
    // the window, which then stands lower and further right than centred: centre the whole frame
    // once, then. Later moves are the user's.
    if (!centredInFrame_ && isVisible() && frameGeometry() != geometry()) {
        centredInFrame_ = true;
        CentreOnDesktop();
    }
}

void TQtMainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window offers neither minimise nor maximise nor full screen, but window managers can be
    // asked for them by others (pagers, key bindings) and some grant them anyway: it goes back to
    // its place and size at once.
    if (event->type() == QEvent::WindowStateChange && windowState() != Qt::WindowNoState) {
        setWindowState(Qt::WindowNoState);
    }
}

void TQtMainWindow::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    form_.FormCloseQuery(canClose);
    if (canClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace velmora
