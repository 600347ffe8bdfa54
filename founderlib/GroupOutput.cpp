/*
 * Turns the labelled groups into two texts: a result text built in a plain string, and a distance
 * text built in an OutputFile buffer that is spilled to disk as rows are added. WriteGroups walks
 * the labels in order and skips single-member labels. For each remaining group it gets the founder
 * once, through ChooseFounder, and passes it to both writers. The singletons are then listed from
 * the per-position labels.
 */
#include "founderlib/GroupOutput.h"

#include "founderlib/EngineText.h"

#include <algorithm>
#include <charconv>

namespace founderlib {

namespace {

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += kLineEnd;
}

void AppendGroupTitle(std::string& text, int32_t groupNumber) {
    text += kGroupTitle;
    AppendNumber(text, groupNumber);
    text += kLineEnd;
}

void AppendCell(std::string& text, int32_t value) {
    AppendNumber(text, value);
    text += kColumnGap;
}

// The row of a member's differences from earlier members, written straight into the text:
// the rows of a large group make up nearly all of the distance file.
void AppendDifferences(std::string& text, const StTable& table, int32_t member,
                       std::span<const int32_t> earlier) {
    // The cell bound holds for any non-negative int32_t. The text is grown once for the whole row
    // and trimmed at the end, so no single cell causes a reallocation.
    constexpr std::size_t kMaxCell = 10 + kColumnGap.size(); // a difference is at most 10 digits
    const std::size_t start = text.size();
    text.resize(start + earlier.size() * kMaxCell);
    char* out = text.data() + start;
    char* const end = text.data() + text.size();
    for (const int32_t other : earlier) {
        const int32_t d = table.Differences(member, other);
        // Single-digit counts are written directly, without to_chars.
        if (d < 10) {
            *out++ = static_cast<char>('0' + d);
        } else {
            out = std::to_chars(out, end, d).ptr;
        }
        out = std::copy(kColumnGap.begin(), kColumnGap.end(), out);
    }
    // Cuts off the unused tail of the worst-case size. For example, two earlier members at 3 and
    // 12 differences use 3 digits and two gaps out of the 2 * kMaxCell bytes added.
    text.resize(static_cast<std::size_t>(out - text.data()));
}

int32_t FounderOf(const StTable& table, std::span<const int32_t> members,
                  const std::vector<MemberCounts>& counts) {
    std::vector<FounderCandidate> candidates;
    candidates.reserve(members.size());
    for (const int32_t position : members) {
        const MemberCounts& c = counts[static_cast<std::size_t>(position)];
        candidates.push_back({c.slv, c.dlv, table.Frequency(position)});
    }
    const int32_t index = ChooseFounder(candidates);
    // Candidates were built in the order of members, so the returned index maps straight back
    // through members to a table position; -1 passes through as no founder.
    return index < 0 ? -1 : members[static_cast<std::size_t>(index)];
}

void AppendResultGroup(std::string& text, const StTable& table, std::span<const int32_t> members,
                       const std::vector<MemberCounts>& counts, int32_t founder) {
    AppendLine(text, kMemberHeader);
    for (const int32_t position : members) {
        const MemberCounts& c = counts[static_cast<std::size_t>(position)];
        AppendNumber(text, table.St(position));
        // The founder marker sits directly after the ST, before the blank-led columns FREQ, SLV,
        // DLV and SAT.
        text += position == founder ? '*' : ' ';
        for (const int32_t value : {table.Frequency(position), c.slv, c.dlv, c.sat}) {
            text += ' ';
            AppendNumber(text, value);
        }
        text += kLineEnd;
    }
}

// A sparse row: the member's ST, then "k:d" for each earlier member k (numbered from 1 in the
// group) at d = 1 or 2 differences.
void AppendCloseDifferences(std::string& text, const std::vector<int32_t>& memberNumber,
                            std::span<const ClosePartner> earlier) {
    for (const ClosePartner& partner : earlier) {
        // memberNumber is 0 for every position outside this group, because only the group's own
        // members are filled in.
        AppendNumber(text, memberNumber[static_cast<std::size_t>(partner.position)]);
        text += ':';
        AppendNumber(text, partner.differences);
        text += kColumnGap;
    }
}

void AppendDistanceGroup(OutputFile& file, const StTable& table, std::span<const int32_t> members,
                         int32_t founder, const CloseVariants* sparse) {
    std::string& text = file.Text();
    // Each member's number in the group, by table position.
    std::vector<int32_t> memberNumber;
    if (sparse != nullptr) {
        AppendLine(text, kSparseTitle);
        // Sized by the whole table so that a partner's position indexes it directly; only the
        // sparse layout uses these numbers.
        memberNumber.assign(static_cast<std::size_t>(table.Size()), 0);
        for (std::size_t k = 0; k < members.size(); ++k) {
            memberNumber[static_cast<std::size_t>(members[k])] = static_cast<int32_t>(k) + 1;
        }
    }
    for (std::size_t row = 0; row < members.size(); ++row) {
        AppendCell(text, table.St(members[row]));
        if (sparse != nullptr) {
            AppendCloseDifferences(text, memberNumber, sparse->Earlier(members[row]));
        } else {
            // members.first(row) is every earlier member in table order, so row r gets r cells and
            // the first row gets none.
            AppendDifferences(text, table, members[row], members.first(row));
        }
        text += kLineEnd;
        // Spilling after each row keeps the buffer near the spill threshold plus one row, however
        // large the group is.
        file.Spill();
    }
    text += kFounderTitle;
    if (founder >= 0) {
        AppendNumber(text, table.St(founder));
        text += kLineEnd;
    } else {
        // A group without founder runs straight on into the block end: "AT   0//".
        text += '0';
    }
    AppendLine(text, kBlockEnd);
    file.Spill();
}

} // namespace

void WriteGroups(const StTable& table, const std::vector<int32_t>& labels,
                 const GroupMembers& groups, const std::vector<MemberCounts>& counts,
                 const CloseVariants& close, std::string& result, OutputFile& distance) {
    int32_t groupNumber = 0;
    // groupNumber counts only groups of two or more, so it can trail the label. For example, label
    // 1 with one member and label 2 with three members make label 2 group 1.
    for (int32_t label = 1; label <= groups.LabelCount(); ++label) {
        const auto members = groups.Members(label);
        if (members.size() < 2) {
            continue;
        }
        ++groupNumber;
        const int32_t founder = FounderOf(table, members, counts);
        AppendGroupTitle(result, groupNumber);
        AppendResultGroup(result, table, members, counts, founder);
        AppendGroupTitle(distance.Text(), groupNumber);
        // close decides, per label, whether the distance rows are sparse; the result text does not
        // change either way.
        AppendDistanceGroup(distance, table, members, founder,
                            close.IsSparse(label) ? &close : nullptr);
    }
    AppendLine(result, kSingletonsTitle);
    for (int32_t position = 0; position < table.Size(); ++position) {
        // Every label must be in 1..LabelCount(), since Members counts labels from 1.
        if (groups.Members(labels[static_cast<std::size_t>(position)]).size() == 1) {
            AppendNumber(result, table.St(position));
            result += kLineEnd;
        }
    }
}

} // namespace founderlib
