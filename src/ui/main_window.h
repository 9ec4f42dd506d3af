// The main window on screen: the widgets of the layout, built from the form's display fields.
#pragma once

#include <QWidget>

namespace velmora {

class TMainForm;

class TMainWindow : public QWidget {
public:
    explicit TMainWindow(TMainForm& form);

    // Centres the window on the whole desktop (all screens together) and shows it.
    void ShowOnDesktop();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CentreOnDesktop();

    TMainForm& form_;
};

}  // namespace velmora
