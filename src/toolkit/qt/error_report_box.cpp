#include "toolkit/qt/error_report_box.h"

#include <QMessageBox>
#include <QString>

namespace velmora {

void ShowErrorReportBox(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok | QMessageBox::Cancel);
    // Server texts end up here; they must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Above other applications' windows, as the main window is: a report left under the watched
    // application's window would keep the program running unseen.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace velmora
