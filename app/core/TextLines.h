#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

// Reads text files line by line whatever their line ends: LF, CR LF or a lone CR all end a line,
// as files come from Windows, Unix and old Mac editors alike. Bytes are passed through unchanged
// (NUL included). A final line end does not start another, empty line.
class LineReader {
public:
    explicit LineReader(std::istream& in) : m_in(in) {}

    // Reads the next line without its line end; false at the end of the input.
    bool Next(std::string& line);

private:
    std::istream& m_in;
};

// Splits a whole text into its lines by the same rules.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a whole file as bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& contents);
