#pragma once

#include "core/Analysis.h"
#include "core/Commands.h"
#include "core/DataState.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QWidget;
struct Session;

// What a command's handler works with: the session and the window its dialogs belong to.
struct CommandContext {
    Session& session;
    QWidget* window;
};

using CommandHandler = std::function<void(CommandContext&)>;

// Which code runs each menu and toolbar command, and what it needs of the data set. The main
// window makes one action per command of its menus and offers an action only while its command
// has a handler and the data set meets its needs.
class CommandTable {
public:
    void Register(CommandKey command, CommandHandler handler, DataNeeds needs = {});
    bool HasHandler(const CommandKey& command) const;
    // Whether the command is offered with the data set in this state.
    bool IsEnabled(const CommandKey& command, const DataState& state) const;
    // Runs the command's handler; a command without one does nothing.
    void Run(const CommandKey& command, CommandContext& context) const;

private:
    struct Entry {
        CommandHandler handler;
        DataNeeds needs;
    };
    std::map<CommandKey, Entry> m_entries;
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

// The handler of an analysis: its preparation (when it has one), its dialog (when it has one;
// cancelling ends the command), then the analysis inside the standard command wrapper with the
// settings chosen. The batch tool runs the same analysis with the settings of its command line.
CommandHandler AnalysisCommand(const Analysis& analysis, OptionsDialog dialog = {});

// A row of a subsystem's ui table: how the window runs one of its analyses, named by batch name.
// An analysis without a row runs at once with no settings (AnalysisCommand without a dialog).
struct AnalysisUi {
    const char* batchName;
    std::function<CommandHandler(const Analysis&)> handler;
};
using AnalysisUiTable = std::vector<AnalysisUi>;

// The row of an analysis whose settings come from a dialog.
AnalysisUi WithDialog(const char* batchName, OptionsDialog dialog);

// Registers every analysis of the table with its needs, through its ui row where it has one.
// A ui row that names no analysis of the table is a mistake of the program: std::logic_error.
void RegisterAnalyses(CommandTable& table, const AnalysisTable& analyses,
                      const AnalysisUiTable& ui = {});
