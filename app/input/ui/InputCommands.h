#pragma once

class CommandTable;

// File > Load > Allelic Profiles, Options > Isolate Selection and Options > Allele Selection.
void RegisterInputCommands(CommandTable& table);
