/*
 * A label drawn in blue with a pointing-hand cursor that emits clicked on a left-button release
 * over it, and a helper that appends a plain "Atualizar" label and such a link to a row and
 * returns the link for connecting.
 */
#include "registry/click_label.h"

#include <QBoxLayout>
#include <QMouseEvent>

namespace registry {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label, as after dragging off it, emits nothing; the base handler still
    // runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

ClickLabel* addRefreshLink(QBoxLayout* row, const QString& labelName, const QString& linkName) {
    auto* label = new QLabel(QStringLiteral("Atualizar"));
    label->setObjectName(labelName);
    auto* link = new ClickLabel(QStringLiteral("Clique aqui!"));
    link->setObjectName(linkName);
    row->addWidget(label);
    row->addWidget(link);
    return link;
}

} // namespace registry
