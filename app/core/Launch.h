#pragma once

struct Session;

// The start-up steps that follow the window's own (blank page, geometry): the genetic code file
// must be beside the program, the settings file is created when missing (in the user's
// configuration folder as a copy of the one installed beside the program, if any, else with its
// defaults), the ST option is read, and a report left by an earlier run is deleted. Returns false
// (after the "Application file missing!" message, and without creating any file) when the program
// cannot start.
bool Launch(Session& session);

inline constexpr const char* kGeneticCodeFileName = "StdGeneticCode.txt";
