#pragma once

class CommandTable;

// Registers the handlers of every subsystem's commands: the one place where a subsystem's
// Register...Commands function is called. The main window's own commands (report, text size,
// species, help, exit) are registered by the window itself.
void RegisterAllCommands(CommandTable& table);
