#pragma once

#include <Qt>

class QWidget;

// The windows whose title bar carries no buttons: the login and the registry screens.
inline constexpr Qt::WindowFlags kTitleOnlyWindow =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Gives a dialog a title bar without minimise, maximise and close, as far as the window
// manager lets it. Qt turns the flags into Motif hints, which most window managers follow;
// openbox reads only their move and resize bits and keeps every button on a dialog, but
// draws neither minimise nor maximise on a toolbar window, so there the window is also
// announced as a toolbar before it is mapped. Openbox keeps the close button on any titled
// window: it asks the screen to close, as Alt+F4 does.
// A screen that is minimised all the same comes back at once, with the windows behind it:
// a modal window minimised would hide the whole program with no way back.
void showTitleOnly(QWidget* window);
