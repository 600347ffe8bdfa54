#pragma once

#include "core/Analysis.h"

// The conversions of a single-locus file, as the menus and the batch tool run them. Setting
// "out=FILE" writes the file there (exactly the bytes the viewer's Save writes of the unchanged
// text); without it the file is shown in the viewer, as the menu command does. The batch tool,
// which has no viewer, requires out=FILE.
const AnalysisTable& ConvertAnalyses();
