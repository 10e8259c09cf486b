#pragma once

#include <QWidget>

// The start-up screen: a borderless 493 x 370 window centred on the screen, filled by one
// stretched picture. It has no behaviour of its own.
class TFrm_Abertura : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Abertura(QWidget* parent = nullptr);
};
