#pragma once

#include "core/Analysis.h"

#include <string>

// Every analysis of the program, the tables of all subsystems in menu order.
const AnalysisTable& AllAnalyses();

// The batch names of a table, ", "-separated, for messages.
std::string AnalysisNames(const AnalysisTable& table);
