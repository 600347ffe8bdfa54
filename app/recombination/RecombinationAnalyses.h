#pragma once

#include "core/Analysis.h"

// The tests for recombination and selection, as the menus and the batch tool run them.
const AnalysisTable& RecombinationAnalyses();
