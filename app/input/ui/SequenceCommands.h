#pragma once

class CommandTable;

// File > Load > Allele Sequences and Options > Reading Frames.
void RegisterSequenceCommands(CommandTable& table);
