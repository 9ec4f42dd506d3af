// What a screen reader finds of a link label: the link role, its caption as its name, and a press
// action that opens what a click opens.
#pragma once

#include <QAccessibleWidget>

namespace velmora {

class TClickableLabel;

class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TClickableLabel* link);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TClickableLabel* Link() const;
};

}  // namespace velmora
