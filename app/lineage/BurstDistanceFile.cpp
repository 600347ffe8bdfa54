#include "core/Numeric.h"
#include "core/TextLines.h"
#include "lineage/BURST.h"
#include "lineage/BurstText.h"

#include <algorithm>
#include <optional>

namespace BURST {

namespace {

// Differences of 3 loci and more make satellites; the drawing needs no finer distinction for
// them, so only closer pairs are kept.
constexpr long kSatellite = 3;

bool IsFounderLine(std::string_view line) {
    return StartsWithNoCase(line, "AT");
}

// A word "k:d" of a sparse row: earlier member k at d differences. Nothing when the word is not
// of that form or names no earlier member.
std::optional<CloseMember> ClosePair(std::string_view word, int row) {
    const auto colon = word.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const long member = WordValue(word.substr(0, colon));
    const long difference = WordValue(word.substr(colon + 1));
    if (member < 1 || member >= row || difference < 0 || difference >= kSatellite)
        return std::nullopt;
    return CloseMember{static_cast<int>(member), static_cast<int>(difference)};
}

bool ByMember(const CloseMember& a, const CloseMember& b) {
    return a.member < b.member;
}

} // namespace

bool DistanceFileReader::SeekGroupLine(const std::string& wanted) {
    // First from where the last group ended, then, for a group out of order, from the start.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            m_in.clear();
            m_in.seekg(0);
        }
        LineReader reader(m_in);
        std::string line;
        std::streamoff start = m_in.tellg();
        while (reader.Next(line)) {
            if (EqualsNoCase(Trim(line), wanted)) {
                m_lastSpan = Span{start, start};
                return true;
            }
            start = m_in.tellg();
        }
    }
    return false;
}

std::optional<GroupDistances> DistanceFileReader::Read(int group) {
    m_lastSpan.reset();
    if (!SeekGroupLine("group: " + std::to_string(group)))
        return std::nullopt;

    // The members are the lines up to the founder line "AT <ST>", or to the end of the file. Row
    // i holds the member's ST and its differences from members 1..i-1; the block is read once.
    GroupDistances g;
    LineReader reader(m_in);
    std::string line;
    bool first = true;
    while (reader.Next(line)) {
        if (first && EqualsNoCase(Trim(line), "sparse")) {
            // The engine lists only the pairs below three differences of a large group.
            g.sparse = true;
            first = false;
            continue;
        }
        first = false;
        if (IsFounderLine(line)) {
            g.founderSt = WordValue(Numeric(line));
            break;
        }
        const int i = g.Size() + 1;
        std::size_t pos = 0;
        g.sts.push_back(WordValue(ReturnWord(line, pos)));
        g.close.emplace_back();
        if (g.sparse) {
            for (auto word = ReturnWord(line, pos); !word.empty(); word = ReturnWord(line, pos))
                if (const auto pair = ClosePair(word, i)) {
                    g.close[i - 1].push_back(*pair);
                    g.close[pair->member - 1].push_back({i, pair->difference});
                }
            continue;
        }
        for (int j = 1; j < i; ++j) {
            const long d = WordValue(ReturnWord(line, pos));
            if (d < kSatellite) {
                const int difference = static_cast<int>(std::max(d, -kSatellite));
                g.close[i - 1].push_back({j, difference});
                g.close[j - 1].push_back({i, difference});
            }
        }
    }

    if (m_in)
        m_lastSpan->end = m_in.tellg();
    else
        m_lastSpan.reset();

    // Rows are read in member order, so the lists are in member order unless a sparse row listed
    // its pairs out of order.
    if (g.sparse)
        for (auto& list : g.close)
            if (!std::is_sorted(list.begin(), list.end(), ByMember))
                std::stable_sort(list.begin(), list.end(), ByMember);

    // Every difference from the founder below 3 is among its close members; the others are
    // satellites.
    for (int i = 1; i <= g.Size() && g.founder == 0; ++i)
        if (g.sts[i - 1] == g.founderSt)
            g.founder = i;
    g.fromFounder.assign(g.sts.size(), static_cast<int>(kSatellite));
    if (g.founder != 0) {
        g.fromFounder[g.founder - 1] = 0;
        for (const CloseMember& m : g.close[g.founder - 1])
            g.fromFounder[m.member - 1] = m.difference;
    }
    return g;
}

} // namespace BURST
