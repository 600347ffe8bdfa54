#include "lineage/ui/LineageCommands.h"

#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "lineage/BURST.h"
#include "lineage/LineageAnalyses.h"
#include "lineage/ui/BurstDialog.h"

namespace {

// The BURST options dialog opens once the engine input is written; OK stores the drawing
// settings and runs the analysis with them. Cancel leaves everything as it was.
std::optional<KeyValues> ChooseBurstOptions(CommandContext& c) {
    Session& s = c.session;
    BurstDialog dialog(BURST::ReadBurstSettings(s.ws.IniPath), s.ws.NumLoci, c.window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const BURST::BurstOptions options = dialog.Options();
    BURST::WriteBurstSettings(s.ws.IniPath, options);
    return BURST::SettingKeysFor(options);
}

} // namespace

void RegisterLineageCommands(CommandTable& table) {
    const AnalysisTable& analyses = LineageAnalyses();
    table.Register(Command::Burst,
                   AnalysisCommand(*FindAnalysis(analyses, Command::Burst),
                                   {ChooseBurstOptions, OptionsDialog::Scope::Guarded}));
}
