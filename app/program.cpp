#include "app/program.h"

#include <QCoreApplication>

namespace program {
namespace {
bool g_ending = false;
std::function<void()> g_onEnd = [] { QCoreApplication::exit(0); };
} // namespace

void end() {
    g_ending = true;
    if (g_onEnd) g_onEnd();
}

bool isEnding() { return g_ending; }

void reset(std::function<void()> onEnd) {
    g_ending = false;
    g_onEnd = std::move(onEnd);
}

} // namespace program
