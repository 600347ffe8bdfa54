#include "lineage/LineageAnalyses.h"

#include "core/Session.h"
#include "lineage/BURST.h"
#include "lineage/DisMat.h"
#include "lineage/IndAs.h"
#include "lineage/UPGMA.h"

namespace {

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
        {Command::Burst, "burst", "frmBURST.cmdOK_Click", BURST::SettingKeys(),
         BURST::RunWithSettingKeys,
         [](const KeyValues& keys) {
             BURST::BurstOptions options;
             return BURST::ApplySettingKeys(keys, options);
         },
         BURST::PrepareInput},
        {Command::DistanceMatrix, "distance-matrix", "DisMat.DisMatrix", DisMat::SettingKeys(),
         RunDistanceMatrix,
         [](const KeyValues& keys) {
             DisMat::DisMatrixOptions options;
             const std::string problem = DisMat::ApplySettingKeys(keys, options);
             if (!problem.empty() || options.out)
                 return problem;
             return std::string("distance-matrix needs out=FILE: the file to write");
         }},
        {Command::Upgma, "upgma", "UPGMA.CalcUPGMA", UPGMA::SettingKeys(),
         UPGMA::RunWithSettingKeys,
         [](const KeyValues& keys) {
             UPGMA::UpgmaOptions options;
             return UPGMA::ApplySettingKeys(keys, options);
         }},
        {Command::IndexOfAssociation,
         "ia",
         "IndAs.Ia",
         {},
         [](Session& s, const KeyValues&) { return IndAs::Ia(s); }},
    };
    return table;
}
