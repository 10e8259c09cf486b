/*
 * Keeps a process-wide ending flag plus a replaceable hook that end() calls, which by default
 * exits the event loop. The termination signals are blocked at start, then delivered through a
 * signalfd that a socket notifier reads inside the event loop, which calls end(). An exit-time
 * handler closes the main connection if the data module still exists. The required order is
 * blockSystemRequests before any thread, and endOnSystemRequest once the application object
 * exists.
 */
#include "app/program.h"

#include "db/principal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace program {
namespace {
bool g_ending = false;
std::function<void()> g_onEnd = [] { QCoreApplication::exit(0); };
} // namespace

// The flag is set before the hook runs, so code resuming after an event loop returns already sees
// isEnding() as true.
void end() {
    g_ending = true;
    if (g_onEnd) g_onEnd();
}

bool isEnding() { return g_ending; }

namespace {

int g_signalFd = -1;

sigset_t systemRequests() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, s);
    return set;
}

} // namespace

void blockSystemRequests() {
    const sigset_t set = systemRequests();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void unblockSystemRequests() {
    const sigset_t set = systemRequests();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void endOnSystemRequest() {
    // Calling it again does nothing. If signalfd fails, no notifier is created.
    if (g_signalFd >= 0) return;
    const sigset_t set = systemRequests();
    // signalfd only receives signals that are blocked. SFD_NONBLOCK lets the drain loop below stop
    // once nothing is pending.
    g_signalFd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (g_signalFd < 0) return;
    auto* notifier =
        new QSocketNotifier(g_signalFd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        signalfd_siginfo info;
        // All pending records are read so that the notifier does not fire again for them. Several
        // signals arriving together lead to a single end().
        while (::read(g_signalFd, &info, sizeof info) == sizeof info) {
        }
        end();
    });
}

void detachAtExit() {
    std::atexit([] {
        // dmPrincipal is checked because Running's destructor sets it to null when the data module
        // goes away.
        if (dmPrincipal) dmPrincipal->QuillonConnection.close();
    });
}

// Setting an empty hook makes end() only set the flag.
void reset(std::function<void()> onEnd) {
    g_ending = false;
    g_onEnd = std::move(onEnd);
}

} // namespace program
