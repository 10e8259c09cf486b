#pragma once

#include <QString>
#include <vector>

// The main menu as data: the tree the main window builds, in order, with captions, the
// target class each command starts and the hidden items.
struct MenuNode {
    enum class Kind {
        Menu,      // a menu or submenu holding `children`
        Screen,    // runs the command registered for `target`
        Report,    // sets the report title (and selector), then runs `target`
        Nothing,   // shown and enabled, does nothing
        Separator,
        Special,   // a command of the main window itself
    };
    enum class Special { None, Users, Upgrade, Upgrade2, Cleanup, OnlineInfo, Exit };

    Kind kind = Kind::Nothing;
    QString caption;
    QString target;
    int selector = 0; // report selector given to filter dialogs; 0 leaves it alone
    Special special = Special::None;
    bool hidden = false;
    std::vector<MenuNode> children;
};

// Top-level menus in menu-bar order; "Sair" is a top-level command.
const std::vector<MenuNode>& mainMenuTree();

// The caption without its first "&", as the report header shows it.
QString withoutFirstAmpersand(const QString& caption);
