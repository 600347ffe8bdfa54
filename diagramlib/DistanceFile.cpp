#include "DistanceFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace Diagram {
namespace {

// Buffered reading of a FILE*, so that a read error can be told from the end of the file.
class CharSource {
public:
    explicit CharSource(std::FILE* file) : m_file(file) {}

    int Peek() {
        if (m_next == m_end && !Fill())
            return EOF;
        return static_cast<unsigned char>(m_buffer[m_next]);
    }
    int Get() {
        const int c = Peek();
        if (c != EOF)
            ++m_next;
        return c;
    }
    bool Failed() const { return m_failed; }

private:
    bool Fill() {
        if (m_failed)
            return false;
        m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
        m_next = 0;
        if (m_end == 0)
            m_failed = std::ferror(m_file) != 0;
        return m_end > 0;
    }

    std::FILE* m_file;
    std::array<char, 65536> m_buffer{};
    std::size_t m_next = 0;
    std::size_t m_end = 0;
    bool m_failed = false;
};

// Only this much of a line or word is kept: enough to compare it with anything the file can
// validly hold, while a line or word of any length is still read to its end.
constexpr std::size_t kKeep = 64;

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Reads one line ended by LF, CR LF, CR or the end of the file. False at the end of the file.
bool ReadLine(CharSource& source, std::string& line, bool& cut) {
    line.clear();
    cut = false;
    int c = source.Get();
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n' && c != '\r') {
        if (line.size() < kKeep)
            line.push_back(static_cast<char>(c));
        else
            cut = true;
        c = source.Get();
    }
    if (c == '\r' && source.Peek() == '\n')
        source.Get();
    return true;
}

// Reads the next blank-separated word. False at the end of the file.
bool ReadWord(CharSource& source, std::string& word, bool& cut) {
    word.clear();
    cut = false;
    int c = source.Get();
    while (IsBlank(c))
        c = source.Get();
    if (c == EOF)
        return false;
    while (c != EOF && !IsBlank(c)) {
        if (word.size() < kKeep)
            word.push_back(static_cast<char>(c));
        else
            cut = true;
        c = source.Get();
    }
    return true;
}

bool ParseWhole(std::string_view word, std::int32_t& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

bool ParseLeading(std::string_view word, std::int32_t& value) {
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && stop != word.data();
}

// A difference is a count of loci: digits only. Any count above two is a satellite, however
// many digits it has.
bool ParseDifference(std::string_view word, bool cut, std::uint8_t& value) {
    if (word.empty())
        return false;
    int sum = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
        sum = std::min(sum * 10 + (c - '0'), kSatellite);
    }
    value = static_cast<std::uint8_t>(cut ? kSatellite : sum);
    return true;
}

ReadStatus FindGroupLine(CharSource& source, std::int32_t groupNumber) {
    const std::string wanted = "group: " + std::to_string(groupNumber);
    std::string line;
    bool cut = false;
    while (ReadLine(source, line, cut)) {
        if (!cut && line == wanted)
            return ReadStatus::Found;
    }
    return source.Failed() ? ReadStatus::FileUnreadable : ReadStatus::NotFound;
}

ReadStatus ReadBlock(CharSource& source, Group& group) {
    const auto endOfInput = [&source] {
        return source.Failed() ? ReadStatus::FileUnreadable : ReadStatus::Malformed;
    };
    std::vector<std::uint8_t> lower;
    std::string word;
    bool cut = false;
    for (;;) {
        if (!ReadWord(source, word, cut))
            return endOfInput();
        if (word == "AT")
            break;
        if (word == kSparseTitle && group.sts.empty())
            return ReadStatus::Sparse;
        if (group.sts.size() == kMaxMembers)
            return ReadStatus::TooLarge;
        std::int32_t st = 0;
        if (cut || !ParseWhole(word, st))
            return ReadStatus::Malformed;
        for (std::size_t earlier = 0; earlier < group.sts.size(); ++earlier) {
            if (!ReadWord(source, word, cut))
                return endOfInput();
            std::uint8_t difference = 0;
            if (!ParseDifference(word, cut, difference))
                return ReadStatus::Malformed;
            lower.push_back(difference);
        }
        group.sts.push_back(st);
    }
    if (!ReadWord(source, word, cut))
        return endOfInput();
    if (!ParseLeading(word, group.founderSt))
        return ReadStatus::Malformed;
    if (group.founderSt != 0 &&
        std::find(group.sts.begin(), group.sts.end(), group.founderSt) == group.sts.end())
        return ReadStatus::Malformed;
    group.differences = DifferenceTable(group.sts.size(), lower);
    return ReadStatus::Found;
}

} // namespace

ReadResult ReadGroup(std::FILE* file, std::int32_t groupNumber) {
    CharSource source(file);
    ReadResult result;
    result.status = FindGroupLine(source, groupNumber);
    if (result.status == ReadStatus::Found)
        result.status = ReadBlock(source, result.group);
    return result;
}

} // namespace Diagram
