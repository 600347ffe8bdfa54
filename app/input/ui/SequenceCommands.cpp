/*
 * Registers the two sequence commands. Each one runs its dialog modally, then recomputes which
 * menu entries are enabled from the workspace's data state, since the dialog may have changed that
 * data.
 */
#include "input/ui/SequenceCommands.h"

#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "input/ui/LoadSequencesDialog.h"
#include "input/ui/ReadingFramesDialog.h"

void RegisterSequenceCommands(CommandTable& table) {
    table.Register(Command::LoadSequences, [](CommandContext& c) {
        // The multi-locus list follows the species' loci.
        c.session.species.EnsureLoaded();
        LoadSequencesDialog dialog(c.session, c.window);
        dialog.exec();
        // The menus follow what the dialog left in the workspace.
        c.session.ui.MenuEnable(DataState::Of(c.session.ws));
    });
    table.Register(Command::ReadingFrames,
                   [](CommandContext& c) {
                       ReadingFramesDialog dialog(c.session, c.window);
                       dialog.exec();
                       // Frames chosen in the dialog are in the workspace by now, so the menus are
                       // recomputed from it.
                       c.session.ui.MenuEnable(DataState::Of(c.session.ws));
                   },
                   {.sequences = true});
}
