#include "lineage/ui/LineageCommands.h"

#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "lineage/BURST.h"
#include "lineage/ui/BurstDialog.h"

void RegisterLineageCommands(CommandTable& table) {
    // The engine input is written before anything else; then the options dialog and the
    // analysis run inside the command wrapper. Cancel leaves everything as it was.
    const CommandHandler guarded =
        GuardedCommand(Command::Burst, "frmBURST.cmdOK_Click", [](CommandContext& c) {
            Session& s = c.session;
            BurstDialog dialog(BURST::ReadBurstSettings(s.ws.IniPath), s.ws.NumLoci, c.window);
            if (dialog.exec() != QDialog::Accepted)
                return true;
            const BURST::BurstOptions options = dialog.Options();
            BURST::WriteBurstSettings(s.ws.IniPath, options);
            return BURST::PerformAnalysis(s, options);
        });
    table.Register(Command::Burst, [guarded](CommandContext& c) {
        if (BURST::PrepareInput(c.session))
            guarded(c);
    });
}
