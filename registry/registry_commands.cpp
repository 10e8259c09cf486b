#include "registry/registry_commands.h"

#include "core/commands.h"
#include "core/screen_host.h"
#include "registry/registry_screen.h"
#include "registry/screen_factory.h"

#include <QApplication>
#include <memory>

namespace {

// Creates the screen over the active window, shows it in browse state and destroys it
// when it closes (also when an error leaves it).
void openScreen(const QString& screenClass) {
    std::unique_ptr<registry::RegistryScreen> screen(
        registry::createScreen(screenClass, QApplication::activeWindow()));
    if (!screen) return;
    screen->refreshState();
    execModal(*screen);
}

} // namespace

void registerRegistryCommands() {
    for (const QString& screenClass : registry::knownScreens())
        registerCommand(screenClass, [screenClass] { openScreen(screenClass); });
}
