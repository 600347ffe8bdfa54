/*
 * Registers three commands in the CommandTable. Each runs its dialog modally, then calls
 * MenuEnable with the workspace's new DataState, so the menus follow whatever the dialog loaded or
 * selected.
 */
#include "input/ui/InputCommands.h"

#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "input/ui/ProfileDialog.h"
#include "input/ui/SelectionDialog.h"

namespace {

void OpenSelection(CommandContext& c, SelectionDialog::Kind kind) {
    SelectionDialog dialog(c.session.ws, kind, c.window);
    dialog.exec();
    c.session.ui.MenuEnable(DataState::Of(c.session.ws));
}

} // namespace

void RegisterInputCommands(CommandTable& table) {
    table.Register(Command::LoadProfiles, [](CommandContext& c) {
        // The grid's columns follow the species' loci.
        c.session.species.EnsureLoaded();
        ProfileDialog dialog(c.session, c.window);
        dialog.exec();
        c.session.ui.MenuEnable(DataState::Of(c.session.ws));
    });
    // The third argument sets .profiles here and .singleLocus for the allele selection.
    // LoadProfiles is registered without one.
    table.Register(Command::IsolateSelection,
                   [](CommandContext& c) { OpenSelection(c, SelectionDialog::Kind::Isolates); },
                   {.profiles = true});
    table.Register(Command::AlleleSelection,
                   [](CommandContext& c) { OpenSelection(c, SelectionDialog::Kind::Alleles); },
                   {.singleLocus = true});
}
