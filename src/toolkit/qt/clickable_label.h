// A label that runs a handler when clicked, as the window's links do; also reached by Tab and
// opened with Space or Return, showing a focus frame while the keyboard is on it.
#pragma once

#include <QLabel>
#include <functional>

namespace velmora {

class TClickableLabel : public QLabel {
public:
    TClickableLabel(QWidget* parent, std::function<void()> onClick);

    // What a click does; also a screen reader's press.
    void Click() { onClick_(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onClick_;
};

}  // namespace velmora
