#include "core/TextCase.h"
#include "core/TextLines.h"
#include "lineage/BURST.h"
#include "lineage/BurstText.h"

#include <string>
#include <unordered_map>

namespace BURST {

namespace {

bool IsGroupLine(std::string_view line) {
    return StartsWithText(line, "group:");
}

bool IsSingletonsLine(std::string_view line) {
    return StartsWithText(line, "Singletons");
}

// The five words of a member line: the ST as written, then the four counts.
MemberRecord ParseLine(std::string_view line) {
    std::size_t pos = 0;
    MemberRecord m;
    m.st = std::string(ReturnWord(line, pos));
    m.frequency = WordValue(ReturnWord(line, pos));
    m.slv = WordValue(ReturnWord(line, pos));
    m.dlv = WordValue(ReturnWord(line, pos));
    m.sat = WordValue(ReturnWord(line, pos));
    return m;
}

} // namespace

// One pass over the file. Every "group:" line opens a block: the line after it is the table
// header, and the member lines follow up to the next "group:" or "Singletons" line. The blocks
// are then looked up by their label, so group g is the block under "group: g" wherever it is.
BurstResult ReadResult(std::istream& in) {
    struct Block {
        std::string label; // the group line, trimmed and lowered
        GroupRecord group;
    };
    std::vector<Block> blocks;
    BurstResult result;
    LineReader reader(in);
    std::string line;
    bool inBlock = false;
    bool headerPending = false;
    bool singletonsSeen = false;
    while (reader.Next(line)) {
        if (IsGroupLine(line)) {
            blocks.push_back({Lowercase(Trim(line)), {}});
            inBlock = true;
            headerPending = true;
        } else if (headerPending) {
            headerPending = false;
        } else if (IsSingletonsLine(line)) {
            inBlock = false;
            singletonsSeen = true;
        } else if (inBlock) {
            GroupRecord& group = blocks.back().group;
            MemberRecord m = ParseLine(line);
            // Frequencies from a damaged file can be any size: the sum is held at the limits.
            group.isolates = AddHeld(group.isolates, m.frequency);
            const std::string_view st = Trim(m.st);
            group.hasFounder = group.hasFounder || (!st.empty() && st.back() == '*');
            group.members.push_back(std::move(m));
        } else if (singletonsSeen && !line.empty()) {
            result.singletons.push_back(WordValue(Trim(line)));
        }
    }

    std::unordered_map<std::string, std::size_t> byLabel;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        byLabel.try_emplace(blocks[b].label, b);
    result.groups.resize(blocks.size());
    for (std::size_t g = 1; g <= blocks.size(); ++g) {
        const auto it = byLabel.find("group: " + std::to_string(g));
        if (it != byLabel.end())
            result.groups[g - 1] = std::move(blocks[it->second].group);
    }
    return result;
}

} // namespace BURST
