/*
 * Collects text in memory and writes it with fwrite once it reaches 1 MiB, or at Close. Any short
 * write is recorded, and only Close reports it.
 */
#include "founderlib/OutputFile.h"

#include <charconv>

namespace founderlib {

namespace {

constexpr std::size_t kSpillSize = std::size_t{1} << 20;

} // namespace

void AppendNumber(std::string& text, int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

OutputFile::~OutputFile() {
    // Pending text is dropped here; only Close writes it.
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

bool OutputFile::Open(const char* path) {
    m_file = std::fopen(path, "wb");
    return m_file != nullptr;
}

void OutputFile::Spill() {
    if (m_text.size() >= kSpillSize) {
        WriteText();
    }
}

void OutputFile::WriteText() {
    if (!m_text.empty() && std::fwrite(m_text.data(), 1, m_text.size(), m_file) != m_text.size()) {
        m_failed = true;
    }
    // The text is cleared even after a failed write, so later text is still attempted and the
    // failure stays in m_failed.
    m_text.clear();
}

bool OutputFile::Close() {
    if (m_file == nullptr) {
        return false;
    }
    WriteText();
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed && !m_failed;
}

} // namespace founderlib
