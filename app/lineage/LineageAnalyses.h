#pragma once

#include "core/Analysis.h"

// The analyses of clonal grouping and clustering, as the menus and the batch tool run them.
const AnalysisTable& LineageAnalyses();
