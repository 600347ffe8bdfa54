#pragma once

#include "core/Workspace.h"

#include <string>

// Real profiles for the lineage benchmarks: the tables of all STs of the three schemes, one after
// another (Neisseria's 19,242, then S. aureus' 10,780, then Campylobacter's), so that up to
// 32,766 isolates of real population structure can be selected. Names are the scheme's letter
// and the ST ("N11", "S8", "C21"). Returns false when the data are not there.
bool LoadRealIsolates(Workspace& ws, int count);
