#pragma once

#include "AnalysisFixture.h"

// The data summaries' tests run in a session of their own (see AnalysisFixture).
using SummaryFixture = AnalysisFixture;
