#include "toolkit/qt/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "toolkit/qt/clickable_label.h"
#include "toolkit/qt/link_accessible.h"
#include "toolkit/qt/main_window.h"

namespace velmora {
namespace {

// Asked once for each class in the object's chain; neither class has a meta-object of its own,
// so the object's type is what tells them apart.
QAccessibleInterface* AccessibleOf(const QString& /*className*/, QObject* object) {
    if (auto* link = dynamic_cast<TClickableLabel*>(object)) return new TLinkAccessible(link);
    // Its name is its title, as for every top-level widget.
    if (auto* window = dynamic_cast<TQtMainWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Dialog);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    QAccessible::installFactory(AccessibleOf);
}

}  // namespace velmora
