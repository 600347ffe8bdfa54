/*
 * Splits text into lines, from a stream or from a whole string, ending a line at LF, CR LF or a
 * lone CR, and reads a whole file's bytes into one string for either kind of parsing.
 */
#include "core/TextLines.h"

#include <array>
#include <filesystem>
#include <fstream>

bool LineReader::Next(std::string& line) {
    line.clear();
    std::streambuf* buf = m_in.rdbuf();
    if (buf == nullptr)
        return false;
    using Traits = std::char_traits<char>;
    // Reading straight from the stream buffer keeps NUL and every other byte. Only an input
    // already at its end returns false, so "abc\n" gives one line and no empty second one.
    auto c = buf->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
        m_in.setstate(std::ios::eofbit);
        return false;
    }
    while (!Traits::eq_int_type(c, Traits::eof())) {
        const char ch = Traits::to_char_type(c);
        if (ch == '\n')
            return true;
        if (ch == '\r') {
            // sgetc only peeks, so a CR followed by LF consumes both, while a lone CR leaves the
            // next byte for the next line.
            if (Traits::eq_int_type(buf->sgetc(), Traits::to_int_type('\n')))
                buf->sbumpc();
            return true;
        }
        line += ch;
        c = buf->sbumpc();
    }
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\n' || ch == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text without a final line end keeps its last line: "a\nb" gives {a, b}, while "a\n" gives
    // just {a}.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Block reads: a byte at a time through the stream buffer costs more than the parsing of
    // a large allele file. The size is only a hint, as the file may change while it is read.
    contents.clear();
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        contents.reserve(static_cast<std::size_t>(size));
    std::array<char, 1 << 16> block;
    // A short last block makes read fail, but gcount still holds its bytes, so they are appended
    // before the loop stops.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        contents.append(block.data(), static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}
