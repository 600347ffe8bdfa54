/*
 * Hands the convert subsystem's analysis table to the command table through RegisterAnalyses.
 */
#include "convert/ui/ConvertCommands.h"

#include "convert/ConvertAnalyses.h"
#include "core/ui/CommandTable.h"

void RegisterConvertCommands(CommandTable& table) {
    RegisterAnalyses(table, ConvertAnalyses());
}
