#pragma once

#include "core/Workspace.h"

#include <string>
#include <vector>

// Small data sets for tests, put straight into a Workspace as a successful load would leave it.
struct ProfileRow {
    std::string name;
    int st = 0;
    std::vector<int> alleles;
};

void SetLoci(Workspace& ws, const std::vector<std::string>& loci);

// The genetic code file the program ships (data/StdGeneticCode.txt): the one copy every test
// reads, and a copy of it put into a folder that serves a test as the application folder.
std::string GeneticCodeSource();
void CopyGeneticCode(const std::string& folder);

// Names, STs (when includeST) and profiles; every isolate selected, ProfilesLoaded set.
void SetProfiles(Workspace& ws, const std::vector<ProfileRow>& rows, bool includeST);

// Metadata columns of the profile table: their names and, for isolate s, values[s - 1] (one text
// per column), as a table read with a heading leaves them.
void SetMetadata(Workspace& ws, const std::vector<std::string>& names,
                 const std::vector<std::vector<std::string>>& values);

// Multi-locus sequences: seqs[l-1][a-1] is the sequence of allele a at locus l (may be "");
// sets the counts and lengths, frames 1 and SequencesLoaded.
void SetSequences(Workspace& ws, const std::vector<std::vector<std::string>>& seqs);

// The lines of a report (or any CR LF text file), without their line ends.
std::vector<std::string> FileLines(const std::string& path);

// The lines of the last report section with that anchor, to the end of the file.
std::vector<std::string> SectionLines(const std::string& reportPath, const std::string& anchor);

// A saved report without the head and top block that a save puts after its first line: the page
// as the report writer wrote it, with the links as the save rewrote them.
std::string WithoutSavedTop(const std::string& saved);
