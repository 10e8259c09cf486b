#pragma once

class QWidget;

// Maximizes a window, also where no window manager does it (the window then takes the
// screen's available area itself).
void maximizeWindow(QWidget* window);
