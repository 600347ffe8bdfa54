#pragma once

#include "core/Analysis.h"
#include "core/Commands.h"

#include <functional>
#include <map>
#include <optional>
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

// The options dialog of an analysis: what it chose, as the settings its run takes, or nothing
// when the user cancelled. Where it stands in the command wrapper:
// - Guarded: after the pre-checks, with Idle cleared and the commands disabled while it is open;
// - IdleOnly: before the pre-checks, with Idle cleared (the close box refused) but the commands
//   left as they are while it is open.
struct OptionsDialog {
    enum class Scope { Guarded, IdleOnly };
    std::function<std::optional<KeyValues>(CommandContext&)> choose;
    Scope scope = Scope::Guarded;
};

// The handler of an analysis of a subsystem's table: its preparation (when it has one), its
// dialog (when it has one; cancelling ends the command), then the analysis inside the standard
// command wrapper with the settings chosen. The batch tool runs the same analysis with the
// settings of its command line.
CommandHandler AnalysisCommand(const Analysis& analysis, OptionsDialog dialog = {});

// Registers the analysis of every row of a table that has no dialog.
void RegisterAnalyses(CommandTable& table, const AnalysisTable& analyses);
