// A group box that looks as Qt's own but draws the Fusion style's frame from its picture read as
// PNG: the style reads that picture with format detection, which loads every image reader Qt has.
#pragma once

#include <QGroupBox>

namespace velmora {

class TGroupBox : public QGroupBox {
public:
    TGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmora
