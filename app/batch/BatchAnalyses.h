#pragma once

#include "core/Analysis.h"

#include <string>

struct RunRequest;

// Every analysis the batch tool runs with --run: the tables of all subsystems, in menu order.
const AnalysisTable& BatchAnalysisTable();
const Analysis* FindBatchAnalysis(const std::string& name);
std::string BatchAnalysisNames();

// "" when the request names a known analysis with known, well-formed settings; otherwise what is
// wrong.
std::string CheckBatchRequest(const RunRequest& request);
