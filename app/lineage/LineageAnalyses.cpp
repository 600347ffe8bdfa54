#include "lineage/LineageAnalyses.h"

#include "lineage/BURST.h"

const AnalysisTable& LineageAnalyses() {
    static const AnalysisTable table = {
        {Command::Burst, "burst", "frmBURST.cmdOK_Click", BURST::SettingKeys(),
         BURST::RunWithSettingKeys,
         [](const KeyValues& keys) {
             BURST::BurstOptions options;
             return BURST::ApplySettingKeys(keys, options);
         },
         BURST::PrepareInput},
    };
    return table;
}
