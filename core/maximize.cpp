/*
 * Sets the window to the primary screen's available area first, then asks for the maximized state.
 */
#include "core/maximize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void maximizeWindow(QWidget* window) {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(Qt::WindowMaximized);
}
