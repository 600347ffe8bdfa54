/*
 * Builds the explorer's analysis table once, on the first call, and keeps it for the program's
 * life. Here it holds only the spanning tree.
 */
#include "explore/ExploreAnalyses.h"

#include "explore/Mst.h"

const AnalysisTable& ExploreAnalyses() {
    static const AnalysisTable table = {
        // With the other groupings of STs, after UPGMA.
        {.batchName = "mst",
         .qualifiedName = "Explore.SpanningTree",
         .menu = {"mnuAnalysisLineage", "mnuAnalysisSpanningTree", "&Spanning Tree (goeBURST)", 35},
         .needs = {.profiles = true, .selectedIsolates = true},
         .keys = Mst::SettingKeys(),
         .run = Mst::RunWithSettingKeys,
         .validate =
             [](const KeyValues& keys) {
                 // Checks the keys by applying them to fresh default options, which are then
                 // dropped; ApplySettingKeys' result is the answer.
                 Mst::MstOptions options;
                 return Mst::ApplySettingKeys(keys, options);
             }},
    };
    return table;
}
