/*
 * Splits FASTA text into header and sequence records, then derives each record's allele number
 * from the digits that end its header. ParseFasta reads the text line by line, opening a record at
 * each '>' line and appending space-trimmed lines to the current record. NumberAlleles reads the
 * trailing digits of every header, then converts and checks them in file order. It stops at the
 * first number out of range or repeated, and reports that number.
 */
#include "input/FastaReader.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimSpaces(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = line.find_last_not_of(' ');
    return line.substr(first, last - first + 1);
}

} // namespace

FastaContent ParseFasta(std::string_view text) {
    FastaContent content;
    std::string* current = nullptr;
    bool lastWasHeader = false;
    std::size_t start = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos)
            start = text.size();
        else
            start = end +
                    ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);

        // This is set again on every line, so after the loop it tells only whether the final line
        // was a header.
        lastWasHeader = !line.empty() && line.front() == '>';
        if (lastWasHeader) {
            content.headers.emplace_back(line.substr(1));
            content.sequences.emplace_back();
            // emplace_back may move the strings, but current is taken afresh after each one, so it
            // never points into freed storage.
            current = &content.sequences.back();
        } else if (current != nullptr) {
            current->append(TrimSpaces(line));
        }
    }
    content.endsOnHeader = lastWasHeader;
    return content;
}

namespace {

// The digits at the end of a header, spaces and tabs after them ignored; empty when it does not
// end in a digit.
std::string_view TrailingNumber(std::string_view header) {
    const auto last = header.find_last_not_of(" \t");
    if (last == std::string_view::npos)
        return {};
    header = header.substr(0, last + 1);
    std::size_t first = header.size();
    // The loop walks back over digits only: "abcZ_12 " gives "12", and "abc" gives an empty view.
    while (first > 0 && header[first - 1] >= '0' && header[first - 1] <= '9')
        --first;
    return header.substr(first);
}

} // namespace

long AlleleNumbers::Highest(long count) const {
    return numbers.empty() ? count : *std::max_element(numbers.begin(), numbers.end());
}

AlleleNumbers NumberAlleles(const FastaContent& content) {
    AlleleNumbers result;
    std::vector<std::string_view> digits;
    digits.reserve(content.headers.size());
    for (const auto& header : content.headers) {
        const std::string_view d = TrailingNumber(header);
        // One header without digits leaves numbers empty with problem None, so every record is
        // numbered by its position.
        if (d.empty())
            return result;
        digits.push_back(d);
    }
    if (digits.empty())
        return result;
    std::unordered_set<long> seen;
    for (std::string_view d : digits) {
        // Leading zeros do not make another number; the digits left decide the range.
        const auto nonZero = d.find_first_not_of('0');
        d = nonZero == std::string_view::npos ? std::string_view("0") : d.substr(nonZero);
        long number = 0;
        // Digit strings longer than five already exceed kMaxAlleleNumber and are not converted, so
        // number cannot overflow. "0007" becomes 7, while "000" becomes 0 and is refused for being
        // below 1.
        if (d.size() <= 5)
            for (char c : d)
                number = number * 10 + (c - '0');
        if (d.size() > 5 || number < 1 || number > kMaxAlleleNumber) {
            result.numbers.clear();
            result.problem = AlleleNumbers::Problem::OutOfRange;
            result.badNumber = std::string(d);
            return result;
        }
        if (!seen.insert(number).second) {
            result.numbers.clear();
            result.problem = AlleleNumbers::Problem::Duplicate;
            result.badNumber = std::string(d);
            return result;
        }
        result.numbers.push_back(number);
    }
    return result;
}
