#include "lineage/LineageAnalyses.h"

#include "core/Session.h"
#include "lineage/BURST.h"
#include "lineage/DisMat.h"
#include "lineage/IaSignificance.h"
#include "lineage/IndAs.h"
#include "lineage/UPGMA.h"

namespace {

constexpr const char* kMenu = "mnuAnalysisLineage";

// The distance matrix goes to out=FILE when given, otherwise into the viewer of converted files,
// as the menu command shows it. The batch tool, without a viewer, needs out=FILE.
bool RunDistanceMatrix(Session& s, const KeyValues& keys) {
    DisMat::DisMatrixOptions options;
    DisMat::ApplySettingKeys(keys, options);
    if (options.out)
        return DisMat::RunDisMatrix(s, options);
    if (!DisMat::DisMatrix(s))
        return false;
    s.ui.ShowConvertedFile(s.ws.TempPath + DisMat::kFileName, s.ws.ConvertedFormatName);
    return true;
}

} // namespace

const AnalysisTable& LineageAnalyses() {
    static const AnalysisTable table = {
        {.batchName = "burst",
         .qualifiedName = "frmBURST.cmdOK_Click",
         .menu = {kMenu, "mnuAnalysisBURST", "&BURST", 10},
         // Groups are told apart by loci shared, so a scheme needs a few loci to group at all.
         .needs = {.profiles = true, .st = true, .minLoci = 4},
         .keys = BURST::SettingKeys(),
         .run = BURST::RunWithSettingKeys,
         .validate =
             [](const KeyValues& keys) {
                 BURST::BurstOptions options;
                 return BURST::ApplySettingKeys(keys, options);
             },
         .prepare = BURST::PrepareInput},
        {.batchName = "distance-matrix",
         .qualifiedName = "DisMat.DisMatrix",
         .menu = {kMenu, "mnuAnalysisSplits", "&Distance Matrix", 20},
         .needs = {.profiles = true},
         .keys = DisMat::SettingKeys(),
         .run = RunDistanceMatrix,
         .validate =
             [](const KeyValues& keys) {
                 DisMat::DisMatrixOptions options;
                 const std::string problem = DisMat::ApplySettingKeys(keys, options);
                 if (!problem.empty() || options.out)
                     return problem;
                 return std::string("distance-matrix needs out=FILE: the file to write");
             }},
        {.batchName = "upgma",
         .qualifiedName = "UPGMA.CalcUPGMA",
         .menu = {kMenu, "mnuAnalysisUPGMA", "&UPGMA", 30},
         .needs = {.profiles = true},
         .keys = UPGMA::SettingKeys(),
         .run = UPGMA::RunWithSettingKeys,
         .validate =
             [](const KeyValues& keys) {
                 UPGMA::UpgmaOptions options;
                 return UPGMA::ApplySettingKeys(keys, options);
             }},
        // Listed with the tests for recombination, after the homoplasy test.
        {.batchName = "ia",
         .qualifiedName = "IndAs.Ia",
         .menu = {"mnuAnalysisRecombination", "mnuAnalysisIa", "&Index of Association", 40},
         .needs = {.profiles = true, .selectedIsolates = true},
         .keys = IaSignificance::SettingKeys(),
         // The classic section, then the standardised index and the permutation test.
         .run =
             [](Session& s, const KeyValues& keys) {
                 IaSignificance::Options options;
                 if (!IaSignificance::ApplySettingKeys(keys, options).empty())
                     return false;
                 // The permutation test's seed is drawn first, so that the reproduce line under
                 // the classic heading, written when that section is shown, carries it.
                 if (options.trials > 0)
                     s.ReseedRandom();
                 return IndAs::Ia(s) && IaSignificance::Run(s, options);
             },
         .validate =
             [](const KeyValues& keys) {
                 IaSignificance::Options options;
                 return IaSignificance::ApplySettingKeys(keys, options);
             }},
    };
    return table;
}
