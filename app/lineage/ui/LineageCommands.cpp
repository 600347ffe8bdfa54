#include "lineage/ui/LineageCommands.h"

#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "lineage/BURST.h"
#include "lineage/ui/BurstDialog.h"
#include "lineage/ui/UpgmaDialog.h"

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

// The UPGMA dialog: its two boxes, as the analysis' settings.
std::optional<KeyValues> ChooseUpgmaOptions(CommandContext& c) {
    UpgmaDialog dialog(c.session.ws, c.window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const UPGMA::UpgmaOptions options = dialog.Options();
    return KeyValues{{"st", options.includeST ? "1" : "0"},
                     {"profiles", options.includeProfiles ? "1" : "0"}};
}

} // namespace

AnalysisUiTable LineageAnalysisUi() {
    return {
        WithDialog("burst", {ChooseBurstOptions, OptionsDialog::Scope::Guarded}),
        // Idle is cleared while the UPGMA dialog is open, but the commands stay as they are.
        WithDialog("upgma", {ChooseUpgmaOptions, OptionsDialog::Scope::IdleOnly}),
    };
}
