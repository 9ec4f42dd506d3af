#include "toolkit/qt/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace velmora {

TClickableLabel::TClickableLabel(QWidget* parent, std::function<void()> onClick)
    : QLabel(parent), onClick_(std::move(onClick)) {
    setFocusPolicy(Qt::StrongFocus);
}

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a left-button release over the label, as for a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
    QLabel::mouseReleaseEvent(event);
}

void TClickableLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held key opens the address once, not once per repeat.
            if (!event->isAutoRepeat()) Click();
            event->accept();
            break;
        default:
            QLabel::keyPressEvent(event);
    }
}

void TClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // The style's own focus frame, as buttons show it: drawn when the focus came by keyboard.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace velmora
