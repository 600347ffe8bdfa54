/*
 * Fills the command table with each subsystem's commands; when two register the same key, the
 * later one replaces the earlier.
 */
#include "core/ui/CommandRegistry.h"

#include "core/ui/SummaryCommands.h"
#include "input/ui/InputCommands.h"
#include "input/ui/SequenceCommands.h"
#include "lineage/ui/LineageCommands.h"

void RegisterAllCommands(CommandTable& table) {
    RegisterInputCommands(table);
    RegisterSequenceCommands(table);
    RegisterSummaryCommands(table);
    RegisterLineageCommands(table);
}
