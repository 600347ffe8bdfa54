/*
 * Helpers for the BURST tests: linking the built libraries beside a test program, matching text
 * against '?' patterns, reading group and singleton tables out of report lines, and grouping STs
 * independently of the engine. ReadProfileTable yields rows of {ST, alleles...}, the shape
 * ComponentsByUnionFind takes. Both GroupsInReport and ComponentsByUnionFind return
 * ReportedGroups, so a report can be compared directly with the independent grouping.
 */
#include "BurstTestSupport.h"

#include "core/TextLines.h"

#include <cctype>
#include <filesystem>
#include <numeric>
#include <sstream>

// std::filesystem::create_symlink throws when a link of that name already exists, so each folder
// can be linked only once.
void LinkBurstLibraries(const std::string& folder) {
    for (const char* name : {"libfounderlib.so", "libdiagramlib.so"})
        std::filesystem::create_symlink(std::string(TAVRIN_BIN_DIR) + "/" + name,
                                        std::filesystem::path(folder) / name);
}

// Strings of different lengths never match, because '?' stands for exactly one character.
bool Matches(std::string_view pattern, std::string_view text) {
    if (pattern.size() != text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != text[i])
            return false;
    return true;
}

namespace {

// The first cell of a table row: "<tr><td><center>12*</center>..." gives 12.
bool FirstCell(const std::string& line, long& value) {
    const std::string open = "<tr><td><center>";
    // A line without the prefix, with nothing after it, or with a non-digit after it (such as a
    // header row) gives false and leaves value untouched.
    if (line.rfind(open, 0) != 0 || line.size() == open.size() ||
        !std::isdigit(static_cast<unsigned char>(line[open.size()])))
        return false;
    // std::stol stops at the first non-digit, so a founder mark such as '*' after the number is
    // dropped.
    value = std::stol(line.substr(open.size()));
    return true;
}

} // namespace

ReportedGroups GroupsInReport(const std::vector<std::string>& lines) {
    ReportedGroups r;
    std::vector<long>* current = nullptr;
    for (const auto& line : lines) {
        // Each group heading starts a new list, and the singleton heading switches to the
        // singleton list. Rows seen before any heading are ignored because current is still null.
        if (line.rfind("<h4>Group: ", 0) == 0)
            current = &r.groups.emplace_back();
        else if (line.rfind("<h4>Singleton sequence types", 0) == 0)
            current = &r.singletons;
        long st = 0;
        if (current != nullptr && FirstCell(line, st))
            current->push_back(st);
    }
    return r;
}

ReportedGroups ComponentsByUnionFind(const std::vector<std::vector<long>>& profiles,
                                     int groupDefinition) {
    const std::size_t n = profiles.size();
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    // Path halving: each step points a node at its grandparent, which shortens later searches.
    auto find = [&](std::size_t a) {
        while (parent[a] != a)
            a = parent[a] = parent[parent[a]];
        return a;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            int same = 0;
            // Column 0 is the ST, so counting starts at column 1. profiles[j] is indexed up to
            // profiles[i]'s length, so rows need equal lengths.
            for (std::size_t l = 1; l < profiles[i].size(); ++l)
                same += profiles[i][l] == profiles[j][l];
            if (same >= groupDefinition) {
                const std::size_t a = find(i);
                const std::size_t b = find(j);
                // The root is always the earlier ST, so groups come out in first-member order.
                parent[std::max(a, b)] = std::min(a, b);
            }
        }
    // Member counts per root, taken after all unions, tell singletons (size 1) from groups.
    std::vector<std::size_t> size(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++size[find(i)];
    ReportedGroups r;
    // groupOf maps a root to its index in r.groups. The index is created at the root's first
    // member as i rises, which keeps groups in first-member order.
    std::vector<long> groupOf(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t root = find(i);
        if (size[root] == 1) {
            r.singletons.push_back(profiles[i][0]);
            continue;
        }
        if (groupOf[root] < 0) {
            groupOf[root] = static_cast<long>(r.groups.size());
            r.groups.emplace_back();
        }
        r.groups[static_cast<std::size_t>(groupOf[root])].push_back(profiles[i][0]);
    }
    return r;
}

std::vector<std::vector<long>> ReadProfileTable(const std::string& path) {
    std::vector<std::vector<long>> rows;
    std::string contents;
    ReadWholeFile(path, contents);
    for (const auto& line : SplitLines(contents)) {
        std::istringstream in(line);
        std::string name;
        in >> name;
        std::vector<long> row;
        for (long v; in >> v;)
            row.push_back(v);
        if (!row.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}
