#pragma once

#include "core/Analysis.h"

// The analyses of the population explorer, as the menus and the batch tool run them.
const AnalysisTable& ExploreAnalyses();
