#include "batch/BatchAnalyses.h"

#include "batch/BatchOptions.h"
#include "core/Session.h"
#include "lineage/BURST.h"
#include "summary/CodonUsage.h"
#include "summary/Summary.h"

namespace {

std::vector<BatchAnalysis> MakeTable() {
    return {
        {"allele-freq",
         Command::AlleleFrequencies,
         "Summary.AlleleFreq",
         {},
         [](Session& s, const RunRequest&) {
             Summary::AlleleFreq(s);
             return true;
         }},
        {"profile-freq",
         Command::ProfileFrequencies,
         "Summary.ProfileFreq",
         {},
         [](Session& s, const RunRequest&) {
             Summary::ProfileFreq(s);
             return true;
         }},
        {"polymorphism",
         Command::PolymorphismFrequencies,
         "Summary.Polymorph",
         {},
         [](Session& s, const RunRequest&) { return Summary::Polymorph(s); }},
        {"codon-usage",
         Command::CodonUsage,
         "CodonUsage.CodonFreq",
         {},
         [](Session& s, const RunRequest&) { return CodonUsage::CodonUsageAnalysis(s); }},
        {"gc",
         Command::GcContent,
         "Summary.GC",
         {},
         [](Session& s, const RunRequest&) { return Summary::GC(s); }},
        {"burst",
         Command::Burst,
         "frmBURST.cmdOK_Click",
         BURST::SettingKeys(),
         [](Session& s, const RunRequest& r) { return BURST::RunWithSettingKeys(s, r.keys); },
         [](const RunRequest& r) {
             BURST::BurstOptions options;
             return BURST::ApplySettingKeys(r.keys, options);
         }},
    };
}

} // namespace

const std::vector<BatchAnalysis>& BatchAnalysisTable() {
    static const std::vector<BatchAnalysis> table = MakeTable();
    return table;
}

const BatchAnalysis* FindBatchAnalysis(const std::string& name) {
    for (const auto& a : BatchAnalysisTable())
        if (name == a.name)
            return &a;
    return nullptr;
}

std::string BatchAnalysisNames() {
    std::string names;
    for (const auto& a : BatchAnalysisTable())
        names += (names.empty() ? "" : ", ") + std::string(a.name);
    return names;
}

std::string CheckBatchRequest(const RunRequest& request) {
    const BatchAnalysis* analysis = FindBatchAnalysis(request.name);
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
    return analysis->validate ? analysis->validate(request) : "";
}
