#pragma once

#include "core/Analysis.h"

class CommandTable;

// Registers the handlers of every subsystem's commands: the loads and selections of the input
// subsystem, and every analysis of the table with its needs, through the dialog its subsystem's
// ui table gives it. The main window's own commands (report, text size, species, help, exit) are
// registered by the window itself.
void RegisterAllCommands(CommandTable& table, const AnalysisTable& analyses);
