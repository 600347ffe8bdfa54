/*
 * Concatenates the analysis tables of five subsystems, once, into one table kept for the program's
 * life, and joins a table's batch names for messages.
 */
#include "catalogue/AnalysisCatalogue.h"

#include "convert/ConvertAnalyses.h"
#include "explore/ExploreAnalyses.h"
#include "lineage/LineageAnalyses.h"
#include "recombination/RecombinationAnalyses.h"
#include "summary/SummaryAnalyses.h"

namespace {

AnalysisTable AllTables() {
    AnalysisTable all;
    for (const AnalysisTable* table :
         {&SummaryAnalyses(), &LineageAnalyses(), &RecombinationAnalyses(), &ConvertAnalyses(),
          &ExploreAnalyses()})
        all.insert(all.end(), table->begin(), table->end());
    return all;
}

} // namespace

const AnalysisTable& AllAnalyses() {
    // Built on the first call only; every later call returns the same table.
    static const AnalysisTable table = AllTables();
    return table;
}

std::string AnalysisNames(const AnalysisTable& table) {
    std::string names;
    // An empty table gives an empty string; each name after the first is preceded by ", ".
    for (const Analysis& a : table)
        names += (names.empty() ? "" : ", ") + std::string(a.batchName);
    return names;
}
