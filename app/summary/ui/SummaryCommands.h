#pragma once

class CommandTable;

// Analysis > Data Summary.
void RegisterSummaryCommands(CommandTable& table);
