#include "core/Numeric.h"
#include "core/TextCase.h"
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
    return StartsWithText(line, "AT");
}

// A word "k:d" of a sparse row: earlier member k at d differences. Nothing when the word is not
// plain digits of that form or names no earlier member. The rows of a large group hold millions
// of these words, so they are read here directly.
std::optional<CloseMember> ClosePair(std::string_view word, int row) {
    std::size_t at = 0;
    const auto digits = [&word, &at](long& value) {
        const std::size_t start = at;
        value = 0;
        while (at < word.size() && word[at] >= '0' && word[at] <= '9' && value < 1000000000L)
            value = value * 10 + (word[at++] - '0');
        return at > start;
    };
    long member = 0;
    long difference = 0;
    if (!digits(member) || at >= word.size() || word[at++] != ':' || !digits(difference) ||
        at != word.size())
        return std::nullopt;
    if (member < 1 || member >= row || difference >= kSatellite)
        return std::nullopt;
    return CloseMember{static_cast<int>(member), static_cast<int>(difference)};
}

bool ByMember(const CloseMember& a, const CloseMember& b) {
    return a.member < b.member;
}

} // namespace

DistanceFileReader::DistanceFileReader(std::istream& in) : m_in(in) {
    const std::streamoff at = m_in.tellg();
    m_start = at < 0 ? 0 : at;
}

void DistanceFileReader::Restart() {
    m_in.clear();
    m_in.seekg(0);
    m_buffer.clear();
    m_next = 0;
    m_start = 0;
    m_end = false;
}

bool DistanceFileReader::Fill() {
    if (m_end)
        return false;
    // Keep the unread part; drop what was read.
    m_buffer.erase(0, m_next);
    m_start += static_cast<std::streamoff>(m_next);
    m_next = 0;
    constexpr std::size_t kPiece = 1 << 20;
    const std::size_t kept = m_buffer.size();
    m_buffer.resize(kept + kPiece);
    m_in.read(m_buffer.data() + kept, static_cast<std::streamsize>(kPiece));
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(m_in.gcount(), 0));
    m_buffer.resize(kept + got);
    if (got < kPiece)
        m_end = true;
    return got > 0;
}

bool DistanceFileReader::NextLine(std::string_view& line) {
    std::size_t scanned = m_next;
    for (;;) {
        std::size_t i = scanned;
        while (i < m_buffer.size() && m_buffer[i] != '\n' && m_buffer[i] != '\r')
            ++i;
        // A CR at the end of the buffer may be followed by the LF of the same line end.
        if (i < m_buffer.size() && (m_buffer[i] == '\n' || i + 1 < m_buffer.size() || m_end)) {
            line = std::string_view(m_buffer).substr(m_next, i - m_next);
            std::size_t after = i + 1;
            if (m_buffer[i] == '\r' && after < m_buffer.size() && m_buffer[after] == '\n')
                ++after;
            m_next = after;
            return true;
        }
        if (m_end) {
            if (m_next >= m_buffer.size())
                return false;
            // The last line, without a line end.
            line = std::string_view(m_buffer).substr(m_next);
            m_next = m_buffer.size();
            return true;
        }
        const std::size_t offset = i - m_next;
        Fill();
        scanned = m_next + offset;
    }
}

bool DistanceFileReader::SeekGroupLine(const std::string& wanted) {
    // First from where the last group ended, then, for a group out of order, from the start.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            Restart();
        std::string_view line;
        std::streamoff start = m_start + static_cast<std::streamoff>(m_next);
        while (NextLine(line)) {
            if (SameText(Trim(line), wanted)) {
                m_lastSpan = Span{start, start};
                return true;
            }
            start = m_start + static_cast<std::streamoff>(m_next);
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
    std::string_view line;
    bool first = true;
    bool ended = false;
    while (NextLine(line)) {
        if (first && SameText(Trim(line), "sparse")) {
            // The engine lists only the pairs below three differences of a large group.
            g.sparse = true;
            first = false;
            continue;
        }
        first = false;
        if (IsFounderLine(line)) {
            g.founderSt = WordValue(Numeric(line));
            ended = true;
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

    // A block that runs to the end of the file without its founder line has no span to copy.
    if (ended)
        m_lastSpan->end = m_start + static_cast<std::streamoff>(m_next);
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
