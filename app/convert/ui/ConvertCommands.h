#pragma once

class CommandTable;

// Convert > Sequences to NEXUS format and Sequences to MEGA format.
void RegisterConvertCommands(CommandTable& table);
