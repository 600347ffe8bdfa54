/*
 * Turns the input text into an StTable: a tokenizer yields whitespace-separated tokens, each is
 * parsed as an automatic-base integer, and tokens gather into records of an ST followed by
 * locusCount alleles. A new ST is appended; a repeated ST must match its stored profile and only
 * adds a record. The first bad token or mismatch stops reading with its failure text.
 */
#include "founderlib/EngineInput.h"

#include "founderlib/EngineText.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace founderlib {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // 99 is at least every base, so any non-digit character fails the base check in
    // ParseEngineNumber.
    return 99;
}

// Splits the text into tokens one at a time.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    std::optional<std::string_view> Next() {
        while (m_pos < m_text.size() && IsSeparator(m_text[m_pos])) {
            ++m_pos;
        }
        // Reached only when separators run to the end, so trailing blanks yield no empty token.
        if (m_pos == m_text.size()) {
            return std::nullopt;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !IsSeparator(m_text[m_pos])) {
            ++m_pos;
        }
        return m_text.substr(start, m_pos - start);
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

std::optional<int32_t> ParseEngineNumber(std::string_view token) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) {
        negative = token[pos] == '-';
        ++pos;
    }
    int base = 10;
    if (pos + 1 < token.size() && token[pos] == '0' &&
        (token[pos + 1] == 'x' || token[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    } else if (pos < token.size() && token[pos] == '0') {
        // The leading 0 is not skipped but read as a digit, so "0" alone parses as zero and "08"
        // fails on the 8.
        base = 8;
    }
    // Catches an empty token, a lone sign and a bare "0x".
    if (pos == token.size()) {
        return std::nullopt;
    }
    // One past the largest magnitude a negative 32-bit number can have.
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (; pos < token.size(); ++pos) {
        const int digit = DigitValue(token[pos]);
        if (digit >= base) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps magnitude far inside int64: at most 2^31 times 16 plus
        // 15.
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    if (negative) {
        // Magnitude 2^31 is accepted only here, so "-2147483648" gives the smallest int32.
        return static_cast<int32_t>(-magnitude);
    }
    if (magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<int32_t>(magnitude);
}

InputOutcome ReadEngineInput(std::string_view text, int32_t locusCount) {
    InputOutcome outcome{StTable(locusCount), {}};
    StTable& table = outcome.table;
    std::unordered_map<int32_t, int32_t> positionOfSt;
    const std::size_t recordSize = static_cast<std::size_t>(locusCount) + 1;
    // Grows with the text actually read, so a huge locus count costs nothing by itself.
    std::vector<int32_t> record;
    Tokenizer tokens(text);
    while (const auto token = tokens.Next()) {
        const auto number = ParseEngineNumber(*token);
        if (!number) {
            outcome.failure = ErrorInInput();
            return outcome;
        }
        record.push_back(*number);
        if (record.size() < recordSize) {
            continue;
        }
        const int32_t st = record.front();
        const std::span<const int32_t> profile(record.data() + 1, record.size() - 1);
        // One lookup both records the next table position for a new ST and finds the stored
        // position of a repeated one.
        const auto [found, isNew] = positionOfSt.try_emplace(st, table.Size());
        if (isNew) {
            table.Append(st, profile);
        } else {
            const auto stored = table.Profile(found->second);
            if (!std::equal(stored.begin(), stored.end(), profile.begin())) {
                outcome.failure = InconsistencyInSt(st);
                return outcome;
            }
            table.AddRecord(found->second);
        }
        // Clearing keeps the capacity, so later records reuse the buffer.
        record.clear();
    }
    return outcome;
}

} // namespace founderlib
