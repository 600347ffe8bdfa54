#include "workbench/CommandRegistry.h"

#include "convert/ui/ConvertCommands.h"
#include "input/ui/InputCommands.h"
#include "input/ui/SequenceCommands.h"
#include "lineage/ui/LineageCommands.h"
#include "recombination/ui/RecombinationCommands.h"
#include "summary/ui/SummaryCommands.h"

void RegisterAllCommands(CommandTable& table) {
    RegisterInputCommands(table);
    RegisterSequenceCommands(table);
    RegisterSummaryCommands(table);
    RegisterLineageCommands(table);
    RegisterRecombinationCommands(table);
    RegisterConvertCommands(table);
}
