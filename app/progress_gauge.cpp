/*
 * Builds a labelled percentage progress bar whose chunk is drawn in the given colour.
 */
#include "app/progress_gauge.h"

#include <QProgressBar>

QProgressBar* progressGauge(QWidget* parent, const QColor& color) {
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(QStringLiteral("Gauge1"));
    gauge->setOrientation(Qt::Horizontal);
    // With a 0–100 range the value is itself the percentage that %p% shows.
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setTextVisible(true);
    gauge->setFormat(QStringLiteral("%p%"));
    gauge->setAlignment(Qt::AlignCenter);
    gauge->setMinimumHeight(24);
    // color.name() produces "#rrggbb" for the chunk's background.
    gauge->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #808080; background: white; color: black; }"
                                        "QProgressBar::chunk { background-color: %1; }")
                             .arg(color.name()));
    return gauge;
}
