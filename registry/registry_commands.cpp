/*
 * Adds one menu command per known screen class, each opening that screen modally over the active
 * window.
 */
#include "registry/registry_commands.h"

#include "core/commands.h"
#include "core/screen_host.h"
#include "registry/registry_screen.h"
#include "registry/screen_factory.h"

#include <QApplication>
#include <memory>

// Also when an error leaves the screen, it is destroyed.
void openRegistryScreen(const QString& screenClass) {
    // The screen is owned here and destroyed when execModal returns or an exception leaves; an
    // unknown class name opens nothing.
    std::unique_ptr<registry::RegistryScreen> screen(
        registry::createScreen(screenClass, QApplication::activeWindow()));
    if (!screen) return;
    screen->refreshState();
    execModal(*screen);
}

void registerRegistryCommands() {
    for (const QString& screenClass : registry::knownScreens())
        registerCommand(screenClass, [screenClass] { openRegistryScreen(screenClass); });
}
