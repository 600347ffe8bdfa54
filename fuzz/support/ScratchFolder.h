#pragma once

#include <string>
#include <string_view>

// A folder of the fuzzer's own for the files an input stands for and the files the program
// writes: made once per process under the system's temporary folder, emptied before every input
// and removed when the process ends.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a trailing '/', as the program keeps its folders.
    const std::string& Path() const { return m_path; }
    std::string File(std::string_view name) const { return m_path + std::string(name); }

    // Removes everything in the folder.
    void Clear() const;
    // Writes the bytes as a file of the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    // The whole file, "" when it cannot be read.
    std::string Read(std::string_view name) const;

private:
    std::string m_path;
};
