#include "explore/Population.h"

#include "TestData.h"

#include <gtest/gtest.h>

namespace {

// Four loci; ST 1..5 with isolates a..g. STs 1, 2, 3 are a chain of single-locus variants, 4 is
// two loci from 3, and 5 differs from all at every locus. Isolate d repeats ST 2's profile under
// another ST number; isolate g is not selected.
Workspace SmallPopulation() {
    Workspace ws;
    SetLoci(ws, {"a", "b", "c", "d"});
    SetProfiles(ws,
                {{"iso-a", 1, {1, 1, 1, 1}},
                 {"iso-b", 2, {1, 1, 1, 2}},
                 {"iso-c", 3, {1, 1, 2, 2}},
                 {"iso-d", 7, {1, 1, 1, 2}},
                 {"iso-e", 4, {1, 2, 3, 2}},
                 {"iso-f", 5, {9, 9, 9, 9}},
                 {"iso-g", 6, {8, 8, 8, 8}}},
                true);
    SetMetadata(ws, {"cc", "country"},
                {{"CC1", "UK"},
                 {"CC1", "France"},
                 {"CC1", "UK"},
                 {"", "Spain"},
                 {"CC4", "UK"},
                 {"CC5", "UK"},
                 {"CC6", "UK"}});
    ws.StrainSelected(7) = false;
    return ws;
}

std::vector<SpanningTree::Link> TreeOf(const Population::Data& data) {
    return SpanningTree::Build(data.nodes).links;
}

TEST(PopulationTest, OneNodePerSelectedProfileWithItsIsolates) {
    const Workspace ws = SmallPopulation();
    const Population::Data data = Population::Gather(ws);
    ASSERT_EQ(data.nodes.size(), 5u);
    std::vector<int> sts;
    std::vector<long> frequencies;
    for (const auto& node : data.nodes) {
        sts.push_back(node.st);
        frequencies.push_back(node.frequency);
    }
    EXPECT_EQ(sts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(frequencies, (std::vector<long>{1, 2, 1, 1, 1}));
    ASSERT_EQ(data.isolates[1].size(), 2u);
    EXPECT_EQ(data.isolates[1][1].name, "iso-d");
    EXPECT_EQ(data.isolates[1][1].strain, 4);
    EXPECT_EQ(data.isolates[1][1].metadata, (std::vector<std::string>{"", "Spain"}));
    EXPECT_EQ(data.nodes[2].alleles, (std::vector<int32_t>{1, 1, 2, 2}));
    EXPECT_EQ(Population::StrainsOf(data, {1, 3}), (std::vector<int>{2, 4, 5}));
}

TEST(PopulationTest, BurstGroupsFollowTheDefinition) {
    const Population::Data data = Population::Gather(SmallPopulation());
    const auto links = TreeOf(data);
    struct Case {
        int definition;
        std::vector<int> groups; // of ST 1..5, numbered by isolates, most first
    };
    const Case cases[] = {
        {4, {1, 0, 2, 3, 4}}, // identical profiles only: ST 2 has two isolates
        {3, {0, 0, 0, 1, 2}}, // single-locus variants
        {2, {0, 0, 0, 0, 1}},
        {1, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        EXPECT_EQ(Population::BurstGroups(data, links, c.definition), c.groups);
    }
    const Population::Colouring colouring = Population::ByBurstGroup(data, links, 3);
    ASSERT_EQ(colouring.categories.size(), 3u);
    EXPECT_EQ(colouring.categories[0].name, "Group 1");
    EXPECT_EQ(colouring.categories[0].isolates, 4);
    EXPECT_EQ(colouring.categories[0].sts, 3);
}

TEST(PopulationTest, MetadataColouringSplitsNodesIntoPies) {
    const Population::Data data = Population::Gather(SmallPopulation());
    const Population::Colouring cc = Population::ByMetadata(data, 0);
    std::vector<std::string> names;
    for (const auto& category : cc.categories)
        names.push_back(category.name + ":" + std::to_string(category.isolates) + "/" +
                        std::to_string(category.sts));
    EXPECT_EQ(names, (std::vector<std::string>{"CC1:3/3", "(none):1/1", "CC4:1/1", "CC5:1/1"}));
    // ST 2: one isolate of CC1, one without a value; the tie goes to the legend's order.
    ASSERT_EQ(cc.slices[1].size(), 2u);
    EXPECT_EQ(cc.slices[1][0].category, 0);
    EXPECT_EQ(cc.slices[1][1].category, 1);
    const Population::Colouring country = Population::ByMetadata(data, 1);
    EXPECT_EQ(country.categories[0].name, "UK");
    EXPECT_EQ(country.categories[0].isolates, 4);
}

TEST(PopulationTest, SearchFindsStsNamesAndValues) {
    const Population::Data data = Population::Gather(SmallPopulation());
    struct Case {
        const char* text;
        std::vector<int> nodes;
    };
    const Case cases[] = {
        {"3", {2}},     // an ST number, whole
        {"ISO-E", {3}}, // an isolate name, any letter case
        {"spain", {1}}, // a metadata value
        {"cc", {0, 1, 2, 3, 4}},
        {"7", {}},     // the number of no node (iso-d's ST is ST 2's profile)
        {"iso-g", {}}, // not selected
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Population::Search(data, c.text), c.nodes);
    }
}

} // namespace
