#pragma once

#include <string>
#include <string_view>
#include <vector>

// A FASTA file as the sequence loader reads it.
//
// - A header line is a line whose very first character is '>'; the rest of it is the record's
//   name, which may carry its allele number (AlleleNumbers below). A line that starts with a
//   space before the '>' is not a header but sequence text.
// - Lines before the first header are ignored.
// - The sequence of a header is made of the lines after it up to the next header or the end of
//   the file, each with its leading and trailing spaces removed (spaces only: a tab stays), joined
//   without separator. Letters keep their case; no other character is removed or translated, so
//   the checks after reading see exactly what the file holds (NUL bytes included).
// - LF, CR LF and a lone CR all end a line; a line end at the very end of the text does not start
//   another, empty line.
// - A UTF-8 byte order mark at the very start of the text (which some Windows editors write) is
//   not part of the first line: otherwise the first header would not start with '>', would be
//   skipped as text before the first header, and every allele would take the number of the one
//   before it.
struct FastaContent {
    // One entry per header line, in file order.
    std::vector<std::string> sequences;
    // The header line of each sequence without its '>'.
    std::vector<std::string> headers;
    // The last line of the text is a header line, so its sequence would have to be read past the
    // end of the file.
    bool endsOnHeader = false;

    long Count() const { return static_cast<long>(sequences.size()); }
    // The length of the first sequence, 0 when there is none.
    long FirstLength() const {
        return sequences.empty() ? 0 : static_cast<long>(sequences.front().size());
    }
};

FastaContent ParseFasta(std::string_view text);

// Which allele each record of a file is. Databases number their alleles in the header
// (">abcZ_12", ">abcZ12", ">12") and leave out numbers they retired, so the position of a record
// is not its number there. When every header ends in a number (spaces after it ignored), that
// number is the allele number, gaps allowed; otherwise (no header or only some carry one) record
// k is allele k, as the program's own files have always been read. Header numbers must lie in
// 1..32767 and each may be used once.
struct AlleleNumbers {
    enum class Problem { None, Duplicate, OutOfRange };

    // One number per record, in file order; empty when records are numbered by position.
    std::vector<long> numbers;
    Problem problem = Problem::None;
    // The number at fault as its header writes it (without leading zeros, so that a number too
    // large for any integer can still be named).
    std::string badNumber;

    bool FromHeaders() const { return !numbers.empty(); }
    // The allele number of record index (from 0).
    long Of(std::size_t index) const {
        return numbers.empty() ? static_cast<long>(index) + 1 : numbers[index];
    }
    // The highest allele number; the record count under the position rule.
    long Highest(long count) const;
};

inline constexpr long kMaxAlleleNumber = 32767;

AlleleNumbers NumberAlleles(const FastaContent& content);
