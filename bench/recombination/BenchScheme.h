#pragma once

#include <string>

class Frontend;
struct Session;

// The Neisseria scheme loaded into a launched session: its species, the isolate table at
// tablePath (the program's format, with STs) and the equal-length allele files of every locus.
bool LoadSchemeForBench(Session& session, Frontend& ui, const std::string& schemeFolder,
                        const std::string& tablePath);

// An isolate table of count isolates where isolate i carries allele i at every locus (so every
// locus has count alleles present); returns its path.
std::string WriteDiagonalTable(const std::string& folder, int count, int loci);

// A fresh folder under the system's temporary folder with the genetic code file, "" on failure.
std::string BenchFolder();
