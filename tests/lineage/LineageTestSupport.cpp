/*
 * Helpers that convert between a UPGMA distance triangle and a full square table, build random
 * isolate profiles, and load real MLST profiles from a data file. FullTable and Triangle walk the
 * same pairs, a > b counted from 1, so a symmetric table passed through both keeps its values.
 * RealIsolates reads whitespace-separated rows and, when asked, keeps a seeded random subset in
 * table order.
 */
#include "LineageTestSupport.h"

#include "core/TextLines.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

std::vector<std::vector<float>> FullTable(const UPGMA::DistanceTriangle& d) {
    const int n = d.Size();
    std::vector<std::vector<float>> full(static_cast<std::size_t>(n),
                                         std::vector<float>(static_cast<std::size_t>(n), 0.0f));
    // Only pairs with a > b exist in the triangle; each value goes to both mirror cells so the
    // result is symmetric, and the diagonal keeps the zeros it was built with.
    for (int a = 2; a <= n; ++a)
        for (int b = 1; b < a; ++b)
            full[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)] =
                full[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(a - 1)] = d(a, b);
    return full;
}

UPGMA::DistanceTriangle Triangle(const std::vector<std::vector<float>>& full) {
    const int n = static_cast<int>(full.size());
    UPGMA::DistanceTriangle d(n);
    // Reads only the lower half (row a - 1, column b - 1); the diagonal and upper half of full are
    // ignored.
    for (int a = 2; a <= n; ++a)
        for (int b = 1; b < a; ++b)
            d(a, b) = full[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)];
    return d;
}

std::vector<ProfileRow> RandomIsolates(Random& random, int n, int numLoci, int alleles) {
    std::vector<ProfileRow> rows;
    for (int i = 1; i <= n; ++i) {
        // The ST is the row number i, so every isolate gets its own ST.
        ProfileRow row{"I" + std::to_string(i), i, {}};
        for (int l = 1; l <= numLoci; ++l)
            row.alleles.push_back(static_cast<int>(random.Index(alleles)));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RealDataPath(const std::string& scheme) {
    return std::string(TAVRIN_MLST_DATA) + "/" + scheme + "/isolates_all_sts.txt";
}

std::vector<ProfileRow> RealIsolates(const std::string& scheme, int count, uint64_t seed) {
    std::vector<ProfileRow> rows;
    std::string contents;
    // Falls back to the bundled Neisseria sample when the scheme's file cannot be read; when
    // neither can be read, the result is empty.
    if (!ReadWholeFile(RealDataPath(scheme), contents) &&
        !ReadWholeFile(std::string(TAVRIN_TEST_DATA) + "/lineage/neisseria_first1500.txt",
                       contents))
        return rows;
    for (const auto& line : SplitLines(contents)) {
        std::istringstream in(line);
        ProfileRow row;
        // Lines without a name and a numeric ST are skipped; whatever integers follow become the
        // alleles, so a row may hold any count of them.
        if (!(in >> row.name >> row.st))
            continue;
        for (int a; in >> a;)
            row.alleles.push_back(a);
        rows.push_back(std::move(row));
    }
    // A count of zero or less, or at least the number of rows, returns every row unsampled.
    if (count <= 0 || count >= static_cast<int>(rows.size()))
        return rows;
    // A random choice that keeps the table order.
    Random random;
    random.Reseed(seed);
    std::vector<bool> chosen(rows.size(), false);
    // Draws until count distinct rows are marked, and a repeated draw is simply ignored; the loop
    // can end only because count is below rows.size().
    for (int taken = 0; taken < count;) {
        const auto i = static_cast<std::size_t>(random.Index(static_cast<long>(rows.size())) - 1);
        if (!chosen[i]) {
            chosen[i] = true;
            ++taken;
        }
    }
    std::vector<ProfileRow> picked;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (chosen[i])
            picked.push_back(rows[i]);
    return picked;
}
