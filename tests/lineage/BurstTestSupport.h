#pragma once

#include <string>
#include <string_view>
#include <vector>

// Puts the two BURST libraries of this build into folder (as links), where the program looks for
// them beside itself.
void LinkBurstLibraries(const std::string& folder);

// Whether text matches pattern, each '?' of the pattern standing for any one character.
bool Matches(std::string_view pattern, std::string_view text);

// The member STs of each group table of a BURST report section, founder marks removed, and the
// STs of its singleton table.
struct ReportedGroups {
    std::vector<std::vector<long>> groups;
    std::vector<long> singletons;
};
ReportedGroups GroupsInReport(const std::vector<std::string>& lines);

// Connected groups of STs computed independently of the engine: two STs are joined when their
// profiles agree at groupDefinition loci or more; profiles[i] is {ST, alleles...}. Groups of two
// or more STs in the order of their first member, members in table order, and the singletons.
ReportedGroups ComponentsByUnionFind(const std::vector<std::vector<long>>& profiles,
                                     int groupDefinition);

// The rows of a profile table file: {ST, alleles...} of every line (name column dropped).
std::vector<std::vector<long>> ReadProfileTable(const std::string& path);
