#include "registry/looks.h"

#include <QPalette>
#include <QWidget>

namespace registry {

void applyLook(QWidget* widget, bool editable) {
    const QColor colour = editable ? editableColour : readOnlyColour;
    QPalette p = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, colour);
        p.setColor(group, QPalette::Button, colour);
    }
    // A locked list is disabled: its text stays as dark as an editable one's, only the
    // background tells the two apart.
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    widget->setPalette(p);
}

QColor lookOf(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::Base);
}

Role roleOf(const QString& controlName) {
    if (controlName.startsWith(u'K', Qt::CaseInsensitive)) return Role::Key;
    if (controlName.startsWith(u'C', Qt::CaseInsensitive)) return Role::Ordinary;
    return Role::Other;
}

bool isRequiredName(const QString& controlName) {
    return controlName.endsWith(u'J', Qt::CaseInsensitive);
}

} // namespace registry
