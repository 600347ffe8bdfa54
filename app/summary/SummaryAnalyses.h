#pragma once

#include "core/Analysis.h"

// The data summaries, as the menus and the batch tool run them. None takes settings.
const AnalysisTable& SummaryAnalyses();
