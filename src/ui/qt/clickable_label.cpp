#include "ui/qt/clickable_label.h"

#include <QMouseEvent>

namespace velmora {

TClickableLabel::TClickableLabel(QWidget* parent, std::function<void()> onClick)
    : QLabel(parent), onClick_(std::move(onClick)) {}

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a left-button release over the label, as for a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace velmora
