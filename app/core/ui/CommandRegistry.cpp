#include "core/ui/CommandRegistry.h"

#include "core/ui/SummaryCommands.h"
#include "input/ui/InputCommands.h"

void RegisterAllCommands(CommandTable& table) {
    RegisterInputCommands(table);
    RegisterSummaryCommands(table);
}
