#pragma once

#include "core/ui/CommandTable.h"

// The dialogs of Analysis > Tests for Recombination: Sawyer's test, maximum chi-squared, and the
// homoplasy test's dialog between its two passes. A fresh table for each window: a dialog keeps
// its choices for the window it belongs to.
AnalysisUiTable RecombinationAnalysisUi();
