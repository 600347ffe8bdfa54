#pragma once

#include "core/Commands.h"

#include <optional>
#include <vector>

// The main window's menus as data, in the order they appear: every submenu and every entry of the
// window's own commands with its caption ("&" before the access key), its shortcut and the command
// it runs. The analyses' entries come from their rows (core/Analysis.h), each into the submenu its
// row names. The window builds its menu bar from both, so that each command has exactly one
// action.
struct MenuItemSpec {
    enum class Kind { Menu, Entry, Separator };
    Kind kind;
    const char* objectName; // "mnu..." as in the window's control names
    const char* caption;
    const char* parent; // objectName of the menu that holds it; nullptr for the menu bar
    std::optional<Command> command;
    const char* shortcut = ""; // portable key text, e.g. "Ctrl+C"
    int textSizeEntry = -1;    // 0..4 for the View > Text Size entries
};

const std::vector<MenuItemSpec>& MainMenuCatalogue();

// The toolbar buttons, left to right: key (also the objectName), tooltip ("" = none), command.
struct ToolButtonSpec {
    const char* key;
    const char* toolTip;
    Command command;
    const char* iconName;
};

const std::vector<ToolButtonSpec>& MainToolbarCatalogue();
