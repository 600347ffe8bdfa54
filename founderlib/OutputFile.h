#pragma once

// Buffered writing of an output file, with every write error remembered until Close.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace founderlib {

// Appends the decimal text of `value` to `text`.
void AppendNumber(std::string& text, int32_t value);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Creates or truncates the file; binary mode, so line ends are written as given.
    bool Open(const char* path);

    // Text waiting to be written; callers append to it and call Spill now and then.
    std::string& Text() { return m_text; }
    // Writes the waiting text once it has grown large.
    void Spill();
    // Writes what is left and closes; true when every byte reached the file.
    bool Close();

private:
    void WriteText();

    std::FILE* m_file = nullptr;
    std::string m_text;
    bool m_failed = false;
};

} // namespace founderlib
