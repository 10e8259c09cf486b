#pragma once

#include <functional>

// How the program ends by itself: an abandoned login, an unreachable database, the users
// screen and the schema upgrades all tell the program to end instead of closing windows.
namespace program {

// Tells the program to end: every running event loop stops (modal ones included) and the
// start-up stops before the main window is shown.
void end();
bool isEnding();

// For tests: clears the ending flag and replaces what end() does besides setting it
// (by default it stops the event loops with QCoreApplication::exit).
void reset(std::function<void()> onEnd);

} // namespace program
