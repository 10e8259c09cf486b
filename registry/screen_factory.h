#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace registry {

class RegistryScreen;

// Registry screens by class name, for the menu commands and the pickers. The catalogue's
// screens are known from the start; other subsystems register theirs.
using ScreenFactory = std::function<RegistryScreen*(QWidget* parent)>;
void registerScreen(const QString& screenClass, ScreenFactory factory);
// A new screen, or nullptr when the class is unknown.
RegistryScreen* createScreen(const QString& screenClass, QWidget* parent);
QStringList knownScreens();

} // namespace registry
