/*
 * Loads the library's `compact` once through dlopen and wraps it, so that a test can write a
 * distance file into a fresh temporary folder and run `compact` on it with standard output
 * captured. It then reads back the PostScript page, the page's CR LF lines and the SVG picture
 * written beside the page. It also builds expected page lines and distance-block text in the
 * engine's layout: a group header, rows of differences from earlier members, a founder line and
 * "//". Each ScratchDir deletes its folder on destruction, so DrawFile reads every file before its
 * ScratchDir goes out of scope.
 */
#include "DiagramLibrary.h"

#include "diagramlib/diagramlib.h"

#include <algorithm>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace DiagramTest {
namespace {

// RTLD_NOW resolves every symbol at load time, so a library with unresolved dependencies fails
// here with dlerror's text rather than on its first call. The handle is kept open, so the returned
// pointer stays usable.
CompactFunction LoadCompact() {
    void* library = dlopen(TAVRIN_DIAGRAMLIB_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw std::runtime_error(std::string("cannot load the diagram library: ") + dlerror());
    void* symbol = dlsym(library, "compact");
    if (symbol == nullptr)
        throw std::runtime_error("the diagram library does not export compact");
    return reinterpret_cast<CompactFunction>(symbol);
}

} // namespace

ScratchDir::ScratchDir() {
    // mkdtemp rewrites the trailing six X characters in place, so the pattern must be a mutable
    // buffer ending in exactly "XXXXXX". On success the pattern holds the created folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "diagramlib-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    m_path = pattern;
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps remove_all from throwing out of a destructor; a folder that
    // cannot be deleted is left behind without notice.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::int32_t CompactRaw(std::int32_t group, const char* distancePath, const char* psPath) {
    // A function-local static runs LoadCompact only on the first call. If it throws, the static
    // stays uninitialised and the next call tries to load again.
    static const CompactFunction compactFunction = LoadCompact();
    return compactFunction(group, distancePath, psPath);
}

std::int32_t Compact(std::int32_t group, const std::string& distancePath,
                     const std::string& psPath) {
    return CompactRaw(group, distancePath.c_str(), psPath.c_str());
}

Page DrawFile(const std::filesystem::path& distancePath, std::int32_t group) {
    ScratchDir scratch;
    const std::filesystem::path psPath = scratch.Path("group.ps");
    Page page;
    testing::internal::CaptureStdout();
    page.status = Compact(group, distancePath.string(), psPath.string());
    page.console = testing::internal::GetCapturedStdout();
    // When `compact` writes no page, text and lines stay empty and only status and console tell
    // what happened.
    if (std::filesystem::exists(psPath)) {
        page.text = ReadFile(psPath);
        page.lines = SplitCrLf(page.text);
    }
    // The picture is looked for under the page's name with .ps replaced by .svg.
    if (std::filesystem::exists(scratch.Path("group.svg")))
        page.picture = ReadFile(scratch.Path("group.svg"));
    return page;
}

Page Draw(const std::string& distanceText, std::int32_t group) {
    ScratchDir scratch;
    // The distance file lives in this function's own scratch folder, separate from the one
    // DrawFile makes, and is deleted when Draw returns.
    const std::filesystem::path distancePath = scratch.Path("~vextburstdismat.tmp");
    WriteFile(distancePath, distanceText);
    return DrawFile(distancePath, group);
}

// "a\r\nb\r\n" gives {"a", "b"}, and empty text gives no lines. Text left after the last CR LF
// becomes a final line and records a non-fatal test failure.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "page does not end in CR LF";
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Catches a lone CR or LF inside a line: "a\nb\r\n" gives the single line "a\nb" and a
    // failure.
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            ADD_FAILURE() << "stray line end in page line: " << line;
    }
    return lines;
}

std::vector<std::string> HeaderLines() {
    return {"%!",
            "/Helvetica findfont",
            "6 scalefont setfont",
            "0.5 setlinewidth",
            "0.000 0.000 0.000 setrgbcolor",
            "/inch {72 mul} def",
            "/unit {25 mul} def",
            "0.2 inch 0.2 inch moveto",
            "(Tavrin - BURST expanded view) show"};
}

std::vector<std::string> TextPageLines(const std::string& text) {
    std::vector<std::string> lines = HeaderLines();
    // Since "inch" is defined as "72 mul", "4 inch 5 inch" is the point (288, 360).
    lines.insert(lines.end(), {"4 inch 5 inch moveto", "(" + text + ") show", "showpage"});
    return lines;
}

bool ContainsBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
    // An empty block matches at the start of lines, so it always counts as contained.
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open or write leaves the stream failed, so flush reports it here as an exception.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

// "a\r\nb" with "\n" gives "a\nb"; text after the last CR LF is copied unchanged.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        result.append(text, start, end - start).append(lineEnd);
    result.append(text, start, std::string::npos);
    return result;
}

std::string DistanceBlock(std::int32_t group, const std::vector<std::int32_t>& sts,
                          const std::function<int(std::size_t, std::size_t)>& difference,
                          std::int32_t founder) {
    std::string text = "group: " + std::to_string(group) + "\r\n";
    // Row i holds its ST, then differences to members 0..i-1, so the first row has only its ST.
    // For STs 30, 31, 32 the rows are "30   ", "31   1   " and "32   1   2   ".
    for (std::size_t i = 0; i < sts.size(); ++i) {
        text += std::to_string(sts[i]) + "   ";
        for (std::size_t j = 0; j < i; ++j)
            text += std::to_string(difference(i, j)) + "   ";
        text += "\r\n";
    }
    // Without a founder, "//" joins the "AT   0" line instead of taking a line of its own.
    if (founder == 0)
        return text + "AT   0//\r\n";
    return text + "AT   " + std::to_string(founder) + "\r\n//\r\n";
}

std::string DistanceBlock(std::int32_t group, const std::vector<Isolate>& members,
                          std::int32_t founder) {
    std::vector<std::int32_t> sts;
    for (const Isolate& member : members)
        sts.push_back(member.st);
    // Counts the positions at which two profiles differ: "1111111" and "2122111" give 3.
    const auto difference = [&members](std::size_t i, std::size_t j) {
        const std::string& a = members[i].profile;
        const std::string& b = members[j].profile;
        if (a.size() != b.size())
            throw std::logic_error("profiles of different lengths");
        int count = 0;
        for (std::size_t locus = 0; locus < a.size(); ++locus)
            count += a[locus] != b[locus] ? 1 : 0;
        return count;
    };
    return DistanceBlock(group, sts, difference, founder);
}

} // namespace DiagramTest
