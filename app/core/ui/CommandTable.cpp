#include "core/ui/CommandTable.h"

#include "core/CommandRunner.h"
#include "core/Session.h"

void CommandTable::Register(Command command, CommandHandler handler) {
    m_handlers[command] = std::move(handler);
}

bool CommandTable::HasHandler(Command command) const {
    return m_handlers.count(command) != 0;
}

void CommandTable::Run(Command command, CommandContext& context) const {
    const auto it = m_handlers.find(command);
    if (it != m_handlers.end())
        it->second(context);
}

CommandHandler AnalysisCommand(const Analysis& analysis, OptionsDialog dialog) {
    return [&analysis, dialog = std::move(dialog)](CommandContext& c) {
        Session& s = c.session;
        if (analysis.prepare && !analysis.prepare(s))
            return;
        KeyValues settings;
        const bool guardedDialog = dialog.choose && dialog.scope == OptionsDialog::Scope::Guarded;
        if (dialog.choose && !guardedDialog) {
            s.ws.Idle = false;
            std::optional<KeyValues> chosen = dialog.choose(c);
            s.ws.Idle = true;
            if (!chosen)
                return;
            settings = std::move(*chosen);
        }
        if (!PassesPreChecks(s, analysis.command))
            return;
        BeginCommand(s);
        bool chosen = true;
        if (guardedDialog) {
            std::optional<KeyValues> choice = dialog.choose(c);
            chosen = choice.has_value();
            if (chosen)
                settings = std::move(*choice);
        }
        if (chosen)
            RunCommandBody(s, analysis.qualifiedName, [&] { return analysis.run(s, settings); });
        EndCommand(s);
    };
}

void RegisterAnalyses(CommandTable& table, const AnalysisTable& analyses) {
    for (const Analysis& analysis : analyses)
        table.Register(analysis.command, AnalysisCommand(analysis));
}
