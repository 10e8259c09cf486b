#pragma once

#include <Qt>

// The windows whose title bar carries no buttons (the login, the registry screens): a
// minimised modal window would hide the whole program with no way back. Window managers
// read the request differently: the Motif hints Qt sends for a title without buttons are
// honoured by some, while others (openbox) keep minimise and maximise on a normal or dialog
// window and drop them only from a utility window. Asking for both covers them.
inline constexpr Qt::WindowFlags kTitleOnlyWindow =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
