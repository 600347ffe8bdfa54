/*
 * Hands the data-summary analyses to the window's command table.
 */
#include "summary/ui/SummaryCommands.h"

#include "core/ui/CommandTable.h"
#include "summary/SummaryAnalyses.h"

void RegisterSummaryCommands(CommandTable& table) {
    RegisterAnalyses(table, SummaryAnalyses());
}
