#pragma once

// Makes the asset screens known by class name to the menu commands and to one another
// (the sub-record buttons open them through the screen factory). Call before the registry
// commands are registered.
void registerAssetScreens();
