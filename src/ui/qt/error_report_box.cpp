#include "ui/qt/error_report_box.h"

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
    box.exec();
}

}  // namespace velmora
