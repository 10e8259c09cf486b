#pragma once

#include <Qt>

class QWidget;

// The windows whose title bar carries no buttons: the login and the registry screens.
inline constexpr Qt::WindowFlags kTitleOnlyWindow =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Some window managers (openbox among them) keep minimise, maximise and close on every
// window whatever it asks for. A modal window minimised there would hide the whole program
// with no way back, so it comes back at once, with the windows behind it.
void keepFromMinimising(QWidget* window);
