#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Helpers for testing the diagram library as the program uses it: loaded with dlopen and
// called through `compact`, on distance files written in the engine's layout.
namespace DiagramTest {

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path Path(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The library's `compact`, loaded once from the build folder.
std::int32_t Compact(std::int32_t group, const std::string& distancePath,
                     const std::string& psPath);
std::int32_t CompactRaw(std::int32_t group, const char* distancePath, const char* psPath);

struct Page {
    std::int32_t status = -1;
    std::string text;               // the page file as written ("" when there is none)
    std::vector<std::string> lines; // the page split at its CR LF line ends
    std::string console;            // what the library printed to standard output
    std::string picture;            // the SVG picture written beside the page ("" when none)
};

// Writes distanceText as a distance file, draws group from it and reads the page back.
Page Draw(const std::string& distanceText, std::int32_t group);
Page DrawFile(const std::filesystem::path& distancePath, std::int32_t group);

// Splits a page at CR LF; a line end of any other kind fails the current test.
std::vector<std::string> SplitCrLf(const std::string& text);

// The lines every page starts with.
std::vector<std::string> HeaderLines();

// A page that shows just one text at the centre.
std::vector<std::string> TextPageLines(const std::string& text);

// Whether block appears in lines as consecutive lines.
bool ContainsBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Replaces every CR LF of text with lineEnd.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd);

// A group block as the engine writes it: "group: N", one row per member with its ST and its
// differences from the earlier members (each followed by three blanks), the founder line and
// "//"; lines end in CR LF. A group without founder (founder 0) ends in "AT   0//".
std::string DistanceBlock(std::int32_t group, const std::vector<std::int32_t>& sts,
                          const std::function<int(std::size_t, std::size_t)>& difference,
                          std::int32_t founder);

// A member given by its allelic profile, one character per locus; differences are the number
// of loci at which two profiles differ.
struct Isolate {
    std::int32_t st;
    std::string profile;
};
std::string DistanceBlock(std::int32_t group, const std::vector<Isolate>& members,
                          std::int32_t founder);

} // namespace DiagramTest
