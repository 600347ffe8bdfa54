/*
 * Builds a workspace of real profiles by reading the schemes' tables one after another into one
 * list of rows, each call topping it up until it holds the wanted count. It then copies those rows
 * into the workspace's 1-based name, ST and seven-locus profile arrays, with every strain
 * selected.
 */
#include "LineageBenchData.h"

#include "core/TextLines.h"

#include <sstream>
#include <vector>

namespace {

struct Row {
    std::string name;
    int st = 0;
    std::vector<int> alleles;
};

// Leaves rows unchanged when the table can't be read. Skips lines without a name and a numeric ST,
// and keeps only lines with exactly seven integer alleles.
void ReadTable(const std::string& scheme, const std::string& prefix, std::vector<Row>& rows,
               std::size_t count) {
    std::string contents;
    if (!ReadWholeFile(std::string(TAVRIN_MLST_DATA) + "/" + scheme + "/isolates_all_sts.txt",
                       contents))
        return;
    for (const auto& line : SplitLines(contents)) {
        if (rows.size() >= count)
            return;
        std::istringstream in(line);
        Row row;
        std::string name;
        if (!(in >> name >> row.st))
            continue;
        // The table's own name column is dropped, so ST 11 from Neisseria becomes "N11".
        row.name = prefix + std::to_string(row.st);
        for (int a; in >> a;)
            row.alleles.push_back(a);
        if (row.alleles.size() == 7)
            rows.push_back(std::move(row));
    }
}

} // namespace

bool LoadRealIsolates(Workspace& ws, int count) {
    std::vector<Row> rows;
    const auto wanted = static_cast<std::size_t>(count);
    ReadTable("neisseria", "N", rows, wanted);
    ReadTable("saureus", "S", rows, wanted);
    ReadTable("campylobacter", "C", rows, wanted);
    // ReadTable never pushes past the wanted count, so n equals count from here on. A count of
    // 20,000 takes all 19,242 Neisseria rows and 758 from S. aureus.
    if (rows.size() < wanted)
        return false;
    const auto n = static_cast<long>(rows.size());
    ws.NumLoci = 7;
    ws.LocusNames.Resize(7);
    for (int l = 1; l <= 7; ++l)
        ws.LocusNames(l) = "l" + std::to_string(l);
    ws.NumStrains = static_cast<int16_t>(n);
    ws.IncludeST = true;
    ws.StrainName.Resize(n);
    ws.StrainST.Resize(n);
    ws.Profile.Resize(n, 7);
    ws.StrainSelected.Resize(n, true);
    for (long s = 1; s <= n; ++s) {
        const Row& r = rows[static_cast<std::size_t>(s - 1)];
        ws.StrainName(s) = r.name;
        ws.StrainST(s) = static_cast<int16_t>(r.st);
        for (int l = 1; l <= 7; ++l)
            ws.Profile(s, l) = static_cast<int16_t>(r.alleles[static_cast<std::size_t>(l - 1)]);
    }
    ws.ProfilesLoaded = true;
    return true;
}
