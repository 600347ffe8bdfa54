#pragma once

#include <string>
#include <string_view>
#include <vector>

// A FASTA file as the sequence loader reads it.
//
// - A header line is a line whose very first character is '>'; the rest of it is ignored (no
//   name or number is taken from it). A line that starts with a space before the '>' is not a
//   header but sequence text.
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
    // One entry per header line, in file order: sequence k is allele k.
    std::vector<std::string> sequences;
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
