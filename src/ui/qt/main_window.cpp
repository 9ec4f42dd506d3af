#include "ui/qt/main_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/form_view.h"
#include "toolkit/maker.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/group_box.h"
#include "ui/qt/qt_picture.h"

namespace velmora {
namespace {

const QColor LinkBlue(0, 128, 192);
const QColor PureRed(255, 0, 0);
const QColor PureBlue(0, 0, 255);
constexpr QSize Image1Size(45, 40);

struct TLook {
    bool bold = false;
    std::optional<QColor> colour;
};

void SetColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A label at left, top that sizes itself to its caption; a link when onClick is given.
QLabel* AddLabel(QWidget* parent, const char* name, QPoint position, const std::string& caption, TLook look,
                 std::function<void()> onClick = {}) {
    const bool link = static_cast<bool>(onClick);
    QLabel* label = link ? new TClickableLabel(parent, std::move(onClick)) : new QLabel(parent);
    label->setObjectName(name);
    // Captions come from the configuration and the network: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(caption));
    QFont font = label->font();
    font.setBold(look.bold);
    label->setFont(font);
    if (look.colour) SetColour(label, *look.colour);
    if (link) {
        label->setCursor(Qt::PointingHandCursor);
        // A link without a caption shows nothing: Tab must not stop on it.
        if (caption.empty()) label->setFocusPolicy(Qt::NoFocus);
    }
    label->move(position);
    label->adjustSize();
    return label;
}

QFrame* AddPanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

// The picture scaled to the largest size that fits the box with its proportions kept.
QPixmap FittedPicture(const QImage& picture) {
    if (picture.isNull()) return {};
    return QPixmap::fromImage(picture.scaled(Image1Size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

TMainWindow::TMainWindow(TFormView& form)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      form_(form) {
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(form.Caption));
    setFixedSize(DesignClientWidth, form.ClientHeight);

    QFrame* panel1 = AddPanel(this, "Panel1", QRect(0, 0, DesignClientWidth, Panel1Height));
    panel1->setFocusPolicy(Qt::StrongFocus);
    // It takes the first focus: a screen reader then announces the window.
    panel1->setAccessibleName(windowTitle());

    auto* image1 = new QLabel(panel1);
    image1->setObjectName("Image1");
    image1->setGeometry(QRect(QPoint(11, 16), Image1Size));
    image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1->setPixmap(FittedPicture(ImageOf(form.Image1)));
    image1->setAccessibleName(QString::fromStdString(form.Lappname));

    AddLabel(panel1, "Lappname", {67, 16}, form.Lappname, {true, std::nullopt});
    AddLabel(panel1, "Lappdesc", {67, 34}, form.Lappdesc, {false, std::nullopt});
    AddLabel(panel1, "Lappvers", {67, 53}, form.Lappvers, {false, std::nullopt});
    AddLabel(panel1, "Label1", {11, 80}, "Produttore:", {false, std::nullopt});
    AddLabel(panel1, "Label7", {88, 80}, form.Label7, {false, std::nullopt});
    AddLabel(panel1, "Label2", {27, 96}, "Sito web:", {false, std::nullopt});
    AddLabel(panel1, "Label8", {88, 96}, form.Label8, {false, LinkBlue}, [&form] { form.Label8Click(); });

    auto* groupBox1 = new TGroupBox("Disponibile una nuova versione", panel1);
    groupBox1->setObjectName("GroupBox1");
    groupBox1->setGeometry(13, 128, 349, 112);
    QFont boldCaption = groupBox1->font();
    boldCaption.setBold(true);
    groupBox1->setFont(boldCaption);
    // Its labels stand in its client area, below the caption and inside the frame.
    auto* groupBox1Client = new QWidget(groupBox1);
    groupBox1Client->setObjectName("GroupBox1Client");
    auto* clientLayout = new QVBoxLayout(groupBox1);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(groupBox1Client);
    AddLabel(groupBox1Client, "Lappversavail", {6, 16}, form.Lappversavail, {true, PureRed});
    AddLabel(groupBox1Client, "Lappwebpage", {6, 48}, form.Lappwebpage, {false, PureBlue},
             [&form] { form.LappwebpageClick(); });

    auto* button1 = new QPushButton("Chiudi", panel1);
    button1->setObjectName("Button1");
    button1->setGeometry(280, 248, 75, 25);
    // Neither default nor cancel: Return and Escape leave the window alone.
    button1->setAutoDefault(false);
    button1->setDefault(false);
    connect(button1, &QPushButton::clicked, this, [&form] { form.Button1Click(); });

    // Created after Panel1, so it lies over Panel1's last rows.
    QFrame* panel2 = AddPanel(this, "Panel2", QRect(0, form.ClientHeight - Panel2Height, DesignClientWidth, Panel2Height));
    AddLabel(panel2, "lvelmora", {8, 4}, form.lvelmora, {true, LinkBlue},
             [&form] { form.lvelmoraClick(); });
    AddLabel(panel2, "Label6", {164, 4}, MakerName, {false, std::nullopt});
    AddLabel(panel2, "Label5", {264, 4}, MakerHost, {false, LinkBlue}, [&form] { form.Label5Click(); });

    panel1->setFocus();
}

void TMainWindow::ShowOnDesktop() {
    // Centred before showing, as far as the frame is known; moveEvent centres it again once the
    // window manager has framed it.
    CentreOnDesktop();
    show();
    CentreOnDesktop();
}

void TMainWindow::CentreOnDesktop() {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
    QRect frame = frameGeometry();
    frame.moveCenter(desktop.center());
    move(frame.topLeft());
}

void TMainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager tells the size of its frame (title bar, borders) only once it has framed
    // the window, which then stands lower and further right than centred: centre the whole frame
    // once, then. Later moves are the user's.
    if (!centredInFrame_ && isVisible() && frameGeometry() != geometry()) {
        centredInFrame_ = true;
        CentreOnDesktop();
    }
}

void TMainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window offers neither minimise nor maximise nor full screen, but window managers can be
    // asked for them by others (pagers, key bindings) and some grant them anyway: it goes back to
    // its place and size at once.
    if (event->type() == QEvent::WindowStateChange && windowState() != Qt::WindowNoState) {
        setWindowState(Qt::WindowNoState);
    }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    form_.FormCloseQuery(canClose);
    if (canClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace velmora
