// The main window on screen: the widgets of the layout, built from the form's display fields; a
// fixed window that stays at its size and place, whatever a window manager is asked.
#pragma once

#include <QWidget>

namespace velmora {

class TFormView;
struct TLanguage;

class TQtMainWindow : public QWidget {
public:
    explicit TQtMainWindow(TFormView& form);

    // Centres the window on the whole desktop (all screens together) and shows it.
    void ShowOnDesktop();

protected:
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Moves the controls to fit language's captions, mirrored for a right-to-left one.
    void FitToLanguage(const TLanguage& language);
    void CentreOnDesktop();

    TFormView& form_;
    bool centredInFrame_ = false;
};

}  // namespace velmora
