#pragma once

#include "core/Commands.h"

#include <functional>
#include <map>
#include <string>

class QWidget;
struct Session;

// What a command's handler works with: the session and the window its dialogs belong to.
struct CommandContext {
    Session& session;
    QWidget* window;
};

using CommandHandler = std::function<void(CommandContext&)>;

// Which code runs each menu and toolbar command. The main window makes one action per command of
// its menus and offers an action only while its command has a handler and the enabling rules
// allow it; a subsystem wires its commands by registering handlers (see CommandRegistry.h).
class CommandTable {
public:
    void Register(Command command, CommandHandler handler);
    bool HasHandler(Command command) const;
    // Runs the command's handler; a command without one does nothing.
    void Run(Command command, CommandContext& context) const;

private:
    std::map<Command, CommandHandler> m_handlers;
};

// A handler that runs body inside the standard command wrapper (pre-checks, Idle cleared and the
// commands disabled while it runs, errors reported under qualifiedName, e.g. "Summary.AlleleFreq").
CommandHandler GuardedCommand(Command command, std::string qualifiedName,
                              std::function<bool(CommandContext&)> body);
