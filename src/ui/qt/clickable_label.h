// A label that runs a handler when clicked, as the window's links do.
#pragma once

#include <QLabel>
#include <functional>

namespace velmora {

class TClickableLabel : public QLabel {
public:
    TClickableLabel(QWidget* parent, std::function<void()> onClick);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClick_;
};

}  // namespace velmora
