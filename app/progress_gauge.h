#pragma once

#include <QColor>

class QProgressBar;
class QWidget;

// A horizontal progress bar named Gauge1 that fills with `color` and shows the percentage done.
QProgressBar* progressGauge(QWidget* parent, const QColor& color);
