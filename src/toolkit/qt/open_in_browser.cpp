#include "toolkit/qt/open_in_browser.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace velmora {

void OpenInBrowser(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace velmora
