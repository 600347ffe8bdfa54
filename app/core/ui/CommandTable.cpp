/*
 * Maps command keys to handlers and data needs, and turns analyses into handlers. RegisterAnalyses
 * checks the ui rows, then registers each analysis with the plain wrapper or with its row's
 * handler. The wrapper runs the preparation, the dialog and the pre-checks, then the body between
 * BeginCommand and EndCommand.
 */
#include "core/ui/CommandTable.h"

#include "core/CommandRunner.h"
#include "core/Reproduce.h"
#include "core/Session.h"

#include <stdexcept>

void CommandTable::Register(CommandKey command, CommandHandler handler, DataNeeds needs) {
    // insert_or_assign lets a repeated key replace the earlier handler and needs.
    m_entries.insert_or_assign(std::move(command), Entry{std::move(handler), needs});
}

bool CommandTable::HasHandler(const CommandKey& command) const {
    return m_entries.count(command) != 0;
}

bool CommandTable::IsEnabled(const CommandKey& command, const DataState& state) const {
    const auto it = m_entries.find(command);
    return it != m_entries.end() && it->second.needs.MetBy(state);
}

void CommandTable::Run(const CommandKey& command, CommandContext& context) const {
    const auto it = m_entries.find(command);
    if (it != m_entries.end())
        it->second.handler(context);
}

CommandHandler AnalysisCommand(const Analysis& analysis, OptionsDialog dialog) {
    // The lambda holds a reference to analysis, so the analysis table must outlive the handler.
    // The dialog is copied in.
    return [&analysis, dialog = std::move(dialog)](CommandContext& c) {
        Session& s = c.session;
        if (analysis.prepare && !analysis.prepare(s))
            return;
        KeyValues settings;
        const bool guardedDialog = dialog.choose && dialog.scope == OptionsDialog::Scope::Guarded;
        // An IdleOnly dialog runs before the pre-checks, with Idle cleared around it. Cancelling
        // it returns before BeginCommand.
        if (dialog.choose && !guardedDialog) {
            s.ws.Idle = false;
            std::optional<KeyValues> chosen = dialog.choose(c);
            s.ws.Idle = true;
            if (!chosen)
                return;
            settings = std::move(*chosen);
        }
        if (!PassesPreChecks(s, analysis.needs))
            return;
        BeginCommand(s);
        bool chosen = true;
        // A Guarded dialog runs after BeginCommand. Cancelling it skips the body but still reaches
        // EndCommand, so Begin and End stay paired.
        if (guardedDialog) {
            std::optional<KeyValues> choice = dialog.choose(c);
            chosen = choice.has_value();
            if (chosen)
                settings = std::move(*choice);
        }
        if (chosen)
            RunCommandBody(
                s, analysis.qualifiedName, [&] { return RunAnalysis(s, analysis, settings); },
                AnalysisTitle(analysis));
        EndCommand(s);
    };
}

AnalysisUi WithDialog(const char* batchName, OptionsDialog dialog) {
    return {batchName, [dialog = std::move(dialog)](const Analysis& analysis) {
                return AnalysisCommand(analysis, dialog);
            }};
}

void RegisterAnalyses(CommandTable& table, const AnalysisTable& analyses,
                      const AnalysisUiTable& ui) {
    // All ui rows are checked first, so a misnamed row throws before any analysis is registered.
    for (const AnalysisUi& row : ui)
        if (FindAnalysis(analyses, row.batchName) == nullptr)
            throw std::logic_error(std::string("the window has a dialog for \"") + row.batchName +
                                   "\", which is no analysis of the program");
    for (const Analysis& analysis : analyses) {
        CommandHandler handler = AnalysisCommand(analysis);
        // A matching row replaces the plain handler; if two rows match, the last one wins.
        for (const AnalysisUi& row : ui)
            if (std::string_view(row.batchName) == analysis.batchName)
                handler = row.handler(analysis);
        table.Register(analysis.batchName, std::move(handler), analysis.needs);
    }
}
