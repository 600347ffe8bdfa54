// The rows of every analysis table, read as the window and the batch tool read them. A new row
// must be listed here with the data it needs, so that its enabling rule is written down twice.
#include "catalogue/AnalysisCatalogue.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// What each analysis needs, as the users' guide says it.
const std::map<std::string, std::function<bool(const DataState&)>> kOffered{
    {"allele-freq", [](const DataState& s) { return s.profilesLoaded; }},
    {"profile-freq", [](const DataState& s) { return s.profilesLoaded; }},
    {"polymorphism", [](const DataState& s) { return s.profilesLoaded && s.sequencesLoaded; }},
    {"codon-usage", [](const DataState& s) { return s.profilesLoaded && s.sequencesLoaded; }},
    {"gc", [](const DataState& s) { return s.profilesLoaded && s.sequencesLoaded; }},
    {"burst", [](const DataState& s) { return s.profilesLoaded && s.includeST && s.numLoci > 3; }},
    {"distance-matrix", [](const DataState& s) { return s.profilesLoaded; }},
    {"upgma", [](const DataState& s) { return s.profilesLoaded; }},
    {"ia", [](const DataState& s) { return s.profilesLoaded; }},
    {"sawyers", [](const DataState& s) { return s.profilesLoaded && s.sequencesLoaded; }},
    {"maxchi", [](const DataState& s) { return s.sequencesLoaded; }},
    {"homoplasy", [](const DataState& s) { return s.profilesLoaded && s.sequencesLoaded; }},
    {"dnds", [](const DataState& s) { return s.profilesLoaded && s.sequencesLoaded; }},
    {"nexus", [](const DataState& s) { return s.singleLocusLoaded; }},
    {"mega", [](const DataState& s) { return s.singleLocusLoaded; }},
    {"mst", [](const DataState& s) { return s.profilesLoaded; }},
};

// The analyses over isolates that refuse to start with none selected.
const std::set<std::string> kNeedSelection{"profile-freq", "polymorphism", "codon-usage",
                                           "gc",           "ia",           "mst"};

// Duplicates are caught because set insert returns false for a batch name, menu object name or
// (parent, order) place seen before. FindAnalysis must return the address of this very row, and
// nullptr for an unknown name.
TEST(AnalysisCatalogue, EveryRowIsComplete) {
    std::set<std::string> batchNames;
    std::set<std::string> objectNames;
    std::set<std::pair<std::string, int>> places;
    for (const Analysis& a : AllAnalyses()) {
        SCOPED_TRACE(a.batchName);
        EXPECT_TRUE(batchNames.insert(a.batchName).second) << "batch name used twice";
        EXPECT_TRUE(objectNames.insert(a.menu.objectName).second) << "menu entry used twice";
        EXPECT_TRUE(places.insert({a.menu.parent, a.menu.order}).second)
            << "two entries at one place of " << a.menu.parent;
        EXPECT_STRNE(a.qualifiedName, "");
        EXPECT_STRNE(a.menu.caption, "");
        EXPECT_STREQ(std::string(a.menu.objectName).substr(0, 3).c_str(), "mnu");
        EXPECT_TRUE(static_cast<bool>(a.run));
        EXPECT_EQ(std::set<std::string>(a.keys.begin(), a.keys.end()).size(), a.keys.size());
        EXPECT_EQ(FindAnalysis(AllAnalyses(), a.batchName), &a);
    }
    EXPECT_EQ(FindAnalysis(AllAnalyses(), "no-such-analysis"), nullptr);
    // AnalysisNames joins the rows in catalogue order with ", ", so the text begins with the first
    // two rows.
    EXPECT_EQ(AnalysisNames(AllAnalyses()).find("allele-freq, profile-freq, "), 0u);
}

TEST(AnalysisCatalogue, EachRowIsOfferedWithTheDataItNeeds) {
    for (const Analysis& a : AllAnalyses()) {
        SCOPED_TRACE(a.batchName);
        const auto offered = kOffered.find(a.batchName);
        ASSERT_NE(offered, kOffered.end()) << "a new analysis: list what it needs above";
        // The selection flag must be set exactly for the names listed in kNeedSelection.
        EXPECT_EQ(a.needs.selectedIsolates, kNeedSelection.count(a.batchName) != 0);
        // Five mask bits cover all 32 combinations of the four flags and the locus counts 3 and 4,
        // the edge of burst's numLoci > 3. For example, mask 25 (1 + 8 + 16) means profiles
        // loaded, ST included and 4 loci: burst is met, sawyers is not.
        for (int mask = 0; mask < 32; ++mask) {
            DataState state;
            state.profilesLoaded = mask & 1;
            state.sequencesLoaded = mask & 2;
            state.singleLocusLoaded = mask & 4;
            state.includeST = mask & 8;
            state.numLoci = (mask & 16) ? 4 : 3;
            EXPECT_EQ(a.needs.MetBy(state), offered->second(state)) << "state " << mask;
        }
    }
    // Every row was found in kOffered and batch names are unique, so equal sizes leave no kOffered
    // entry without a row.
    EXPECT_EQ(AllAnalyses().size(), kOffered.size());
}

} // namespace
