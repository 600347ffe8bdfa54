#pragma once

#include "core/ui/CommandTable.h"

// The dialogs of Analysis > Lineage Assignment: BURST's and UPGMA's.
AnalysisUiTable LineageAnalysisUi();
