#pragma once

#include <filesystem>
#include <string>

// A fresh empty folder under the system's temporary folder, removed with everything in it at the
// end of the test. path() ends with '/' as the program's temporary folder does.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path() const { return m_path.string() + "/"; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};
