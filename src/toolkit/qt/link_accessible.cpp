#include "toolkit/qt/link_accessible.h"

#include "toolkit/qt/clickable_label.h"

namespace velmora {

TLinkAccessible::TLinkAccessible(TClickableLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

TClickableLabel* TLinkAccessible::Link() const {
    return static_cast<TClickableLabel*>(widget());
}

QString TLinkAccessible::text(QAccessible::Text kind) const {
    // The widget's own name is that of a buddy label; a link is named by what it shows.
    if (kind == QAccessible::Name && Link()->accessibleName().isEmpty()) return Link()->text();
    return QAccessibleWidget::text(kind);
}

QAccessible::State TLinkAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
}

QStringList TLinkAccessible::actionNames() const {
    // Press first: a screen reader offers the first action as the link's own.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TLinkAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        Link()->Click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace velmora
