#pragma once

class CommandTable;

// Analysis > Tests for Recombination and Tests for Selection.
void RegisterRecombinationCommands(CommandTable& table);
