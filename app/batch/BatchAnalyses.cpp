/*
 * Gives the batch tool one entry point to the program-wide analysis table for lookup, listing and
 * checking. CheckBatchRequest finds the named analysis, checks each setting key against that
 * analysis's keys, then passes the settings to the analysis's own validate function when it has
 * one.
 */
#include "batch/BatchAnalyses.h"

#include "batch/BatchOptions.h"
#include "catalogue/AnalysisCatalogue.h"

const AnalysisTable& BatchAnalysisTable() {
    return AllAnalyses();
}

const Analysis* FindBatchAnalysis(const std::string& name) {
    return FindAnalysis(AllAnalyses(), name);
}

std::string BatchAnalysisNames() {
    return AnalysisNames(AllAnalyses());
}
std::string CheckBatchRequest(const RunRequest& request) {
    const Analysis* analysis = FindBatchAnalysis(request.name);
    if (analysis == nullptr)
        return "unknown analysis \"" + request.name + "\" (known: " + BatchAnalysisNames() + ")";
    // Keys are checked in the order given. The first unknown key ends the check, and the message
    // lists the accepted keys joined by commas.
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
