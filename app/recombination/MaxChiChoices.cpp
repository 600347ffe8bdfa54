/*
 * Keeps the maximum chi-squared dialog's range boxes and scroll bars consistent, and lists the
 * allele entries for a locus. FilterRangeText keeps only the digits and repeats ApplyRules until
 * the text stops changing. RangeControls holds both boxes' texts and both bar values. A typed text
 * moves its bar only when its value lies in that bar's range, and that range depends on the other
 * bar. MoveBar clamps the value and then sends it through Type, so typing and dragging share the
 * same filtering.
 */
#include "core/Numeric.h"
#include "core/Workspace.h"
#include "recombination/MaxChi.h"

#include <algorithm>

namespace MaxChi {

namespace {

// Digits as a number, held at a value beyond any range (a pasted run of digits cannot overflow).
long long DigitsValue(std::string_view digits) {
    constexpr long long kBeyondAnyRange = 1000000000;
    long long value = 0;
    for (const char c : digits) {
        // Ending at one billion keeps a long pasted number from overflowing, and the value is
        // still above any locus length.
        value = value * 10 + (c - '0');
        if (value > kBeyondAnyRange)
            return kBeyondAnyRange;
    }
    return value;
}

std::string WithoutLastDigit(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

// One pass of the box's rules over a text of digits.
std::string ApplyRules(RangeBox box, std::string text, const std::string& other, int length) {
    // "0" counts as an empty box, and an empty box is never compared.
    if (text == "0")
        text.clear();
    if (text.empty() || other.empty())
        return text;
    const long long value = DigitsValue(text);
    const long long otherValue = DigitsValue(other);
    // End example, with start "60" and length 100: "612" is above the start but beyond the length,
    // so it loses a digit and becomes "61", which then stays.
    if (box == RangeBox::End) {
        if (value <= otherValue && DigitsValue(WithoutLastDigit(text)) > otherValue)
            text = WithoutLastDigit(text);
        if (DigitsValue(text) > length)
            text = WithoutLastDigit(text);
    } else if (value >= otherValue && value >= 1) {
        if (DigitsValue(WithoutLastDigit(text)) < otherValue)
            text = WithoutLastDigit(text);
        else
            text = std::to_string(otherValue - 1);
    }
    // end - 1 can be 0, e.g. start "1" typed against end "1", and the box is then emptied.
    return text == "0" ? std::string() : text;
}

} // namespace

std::vector<std::string> AlleleEntries(const Workspace& ws, int l) {
    std::vector<std::string> entries;
    // The check against LocusNumSeqs' size keeps LocusNumSeqs(l) within its list, and out-of-range
    // loci give no entries.
    if (l < 1 || l > ws.NumLoci || l > ws.LocusNumSeqs.Size())
        return entries;
    for (int k = 1; k <= ws.LocusNumSeqs(l); ++k)
        entries.push_back(ws.LocusNames(l) + "-" + std::to_string(k));
    return entries;
}

int RangeValue(std::string_view text) {
    // The value is capped at 32768 so that the long long fits an int.
    return static_cast<int>(std::min<long long>(DigitsValue(Numeric(text)), 32767 + 1));
}

std::string FilterRangeText(RangeBox box, std::string_view typed, std::string_view other,
                            int locusLength) {
    const std::string otherText = Numeric(other);
    std::string text = Numeric(typed);
    for (;;) {
        std::string next = ApplyRules(box, text, otherText, locusLength);
        if (next == text)
            return text;
        text = std::move(next);
    }
}

RangeControls::RangeControls(int locusLength)
    : m_length(locusLength), m_text{"1", std::to_string(locusLength)}, m_bar{1, locusLength} {}

BarRange RangeControls::Bar(RangeBox box) const {
    // The start bar runs up to one below the end bar and the end bar from one above the start bar.
    // For a locus of length 1 the start bar's range is {1, 0}.
    return box == RangeBox::Start ? BarRange{1, m_bar[1] - 1} : BarRange{m_bar[0] + 1, m_length};
}

void RangeControls::SetBar(RangeBox box, int value) {
    m_bar[Index(box)] = value;
}

void RangeControls::Type(RangeBox box, std::string_view typed) {
    const RangeBox other = box == RangeBox::Start ? RangeBox::End : RangeBox::Start;
    std::string& text = m_text[Index(box)];
    text = FilterRangeText(box, typed, Text(other), m_length);
    const BarRange range = Bar(box);
    const int value = RangeValue(text);
    // An empty box, or a value outside the bar's range, leaves the bar where it was.
    if (!text.empty() && value >= range.low && value <= range.high)
        SetBar(box, value);
}

void RangeControls::MoveBar(RangeBox box, int value) {
    const BarRange range = Bar(box);
    // A locus of one nucleotide leaves the bars no room to move.
    if (range.low > range.high)
        return;
    SetBar(box, std::clamp(value, range.low, range.high));
    // Type may still change the box text: the value is filtered against the other box like typed
    // text.
    Type(box, std::to_string(BarValue(box)));
}

} // namespace MaxChi
