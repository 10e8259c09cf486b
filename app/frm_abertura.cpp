/*
 * Builds the start-up window, with its one picture label sized to the window and the window
 * centred on the primary screen.
 */
#include "app/frm_abertura.h"

#include "app/artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TFrm_Abertura::TFrm_Abertura(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Frm_Abertura"));
    setFixedSize(493, 370);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(rect());
    picture->setScaledContents(true);
    picture->setPixmap(artwork::splashPicture());
    // Without a primary screen, the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}
