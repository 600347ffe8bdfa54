#include "batch/BatchAnalyses.h"

#include "batch/BatchOptions.h"
#include "convert/ConvertAnalyses.h"
#include "lineage/LineageAnalyses.h"
#include "recombination/RecombinationAnalyses.h"
#include "summary/SummaryAnalyses.h"

namespace {

AnalysisTable AllTables() {
    AnalysisTable all;
    for (const AnalysisTable* table :
         {&SummaryAnalyses(), &LineageAnalyses(), &RecombinationAnalyses(), &ConvertAnalyses()})
        all.insert(all.end(), table->begin(), table->end());
    return all;
}

} // namespace

const AnalysisTable& BatchAnalysisTable() {
    static const AnalysisTable table = AllTables();
    return table;
}

const Analysis* FindBatchAnalysis(const std::string& name) {
    for (const auto& a : BatchAnalysisTable())
        if (name == a.batchName)
            return &a;
    return nullptr;
}

std::string BatchAnalysisNames() {
    std::string names;
    for (const auto& a : BatchAnalysisTable())
        names += (names.empty() ? "" : ", ") + std::string(a.batchName);
    return names;
}

std::string CheckBatchRequest(const RunRequest& request) {
    const Analysis* analysis = FindBatchAnalysis(request.name);
    if (analysis == nullptr)
        return "unknown analysis \"" + request.name + "\" (known: " + BatchAnalysisNames() + ")";
    for (const auto& [key, value] : request.keys) {
        bool known = false;
        for (const auto& k : analysis->keys)
            known = known || k == key;
        if (!known) {
            std::string accepted;
            for (const auto& k : analysis->keys)
                accepted += (accepted.empty() ? "" : ", ") + k;
            return "unknown setting \"" + key + "\" for " + request.name +
                   (accepted.empty() ? " (it takes none)" : " (known: " + accepted + ")");
        }
    }
    return analysis->validate ? analysis->validate(request.keys) : "";
}
