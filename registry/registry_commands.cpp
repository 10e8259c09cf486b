#include "registry/registry_commands.h"

#include "app/commands.h"

void registerRegistryCommands() {}
