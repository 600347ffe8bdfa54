#pragma once

class CommandTable;

// Analysis > Lineage Assignment.
void RegisterLineageCommands(CommandTable& table);
