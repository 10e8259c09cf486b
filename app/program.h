#pragma once

#include <functional>

// How the program ends by itself: an abandoned login, an unreachable database, the users
// screen and the schema upgrades all tell the program to end instead of closing windows.
namespace program {

// Tells the program to end: every running event loop stops (modal ones included) and the
// start-up stops before the main window is shown.
void end();
bool isEnding();

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, a supervisor, Ctrl+C) end the program
// as end() does: the event loops stop, an unsaved record is dropped, and the start-up's
// objects detach from the database on the way out. The signals are blocked in every thread
// (blockSystemRequests(), first thing in main, before any thread exists) and read by the
// event loop, so that none of them lands in a database engine thread, and the database
// client library's own handlers (which shut the engine down under the program's feet)
// never run.
void blockSystemRequests();
// In a child process before it starts another program (async-signal-safe).
void unblockSystemRequests();
void endOnSystemRequest();

// Detaches the main connection when the process exits by another road than the end of
// main() (the display connection lost: the toolkit then ends the process itself).
void detachAtExit();

// For tests: clears the ending flag and replaces what end() does besides setting it
// (by default it stops the event loops with QCoreApplication::exit).
void reset(std::function<void()> onEnd);

} // namespace program
