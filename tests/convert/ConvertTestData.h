#pragma once

#include "core/Workspace.h"

#include <string>
#include <vector>

// A single-locus file as a successful load leaves it in the data set: the locus name and file
// path, the sequences (all of the first one's length), every one selected unless listed in
// deselected (numbers from 1), and SingleLocusLoaded set.
void SetSingleLocus(Workspace& ws, const std::string& locusName, const std::string& path,
                    const std::vector<std::string>& sequences,
                    const std::vector<int>& deselected = {});

// A sequence of length bases, G, A, T, C over and over, starting at base offset of that cycle.
std::string Bases(int length, int offset = 0);
