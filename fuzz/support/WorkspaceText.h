#pragma once

#include <string>

struct Workspace;

// Parts of the data set as text, so that a fuzzer can check that a refused load left them as
// they were.
std::string ProfileTableText(const Workspace& ws);
std::string SequencesText(const Workspace& ws);
std::string SingleLocusText(const Workspace& ws);

// Fills the data set with a small table and sequences, as an earlier successful load left them.
void SetLoci(Workspace& ws, int numLoci);
void LoadEarlierProfiles(Workspace& ws, bool includeST);
void LoadEarlierSequences(Workspace& ws);
void LoadEarlierSingleLocus(Workspace& ws);
