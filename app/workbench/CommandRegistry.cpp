/*
 * Registers the input and sequence commands, then every analysis of the given table. The lineage
 * and recombination dialog tables are merged into one, so each analysis can be matched with its
 * dialog.
 */
#include "workbench/CommandRegistry.h"

#include "core/ui/CommandTable.h"
#include "input/ui/InputCommands.h"
#include "input/ui/SequenceCommands.h"
#include "lineage/ui/LineageCommands.h"
#include "recombination/ui/RecombinationCommands.h"

void RegisterAllCommands(CommandTable& table, const AnalysisTable& analyses) {
    RegisterInputCommands(table);
    RegisterSequenceCommands(table);
    AnalysisUiTable dialogs;
    // Each subsystem table is a by-value copy, so its rows can be moved into the merged table.
    for (AnalysisUiTable subsystem : {LineageAnalysisUi(), RecombinationAnalysisUi()})
        for (AnalysisUi& row : subsystem)
            dialogs.push_back(std::move(row));
    RegisterAnalyses(table, analyses, dialogs);
}
