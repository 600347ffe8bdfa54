/*
 * Makes a unique folder under the system temporary folder with mkdtemp and keeps its path with a
 * trailing '/', so file paths are the path plus a name. Clear empties it between inputs, Write and
 * Read move whole files in binary, and the destructor removes the folder and its contents,
 * ignoring errors.
 */
#include "ScratchFolder.h"

#include "FuzzCheck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable NUL-terminated buffer rather
    // than the string's own data.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        FuzzFail("cannot make the scratch folder " + pattern);
    m_path = std::string(name.data()) + "/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void ScratchFolder::Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::string ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        FuzzFail("cannot write " + path);
    return path;
}

std::string ScratchFolder::Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
