// Reads the metafiles back with an independent reader: libwmf's wmf2svg converter.
#include "platform/SampleDrawings.h"
#include "platform/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // With PATH unset only /usr/bin is searched. An empty entry in PATH stands for the current
    // folder, as in the shell.
    std::istringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        std::error_code ec;
        // A candidate must be a regular file that this process may execute, so directories and
        // files without execute permission are passed over.
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// A file that cannot be opened yields an empty string, since nothing is read into text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Conversion {
    // status stays -1 when Save fails, because Convert then returns a default Conversion.
    int status = -1;
    std::string svg;
    std::string errors;
};

Conversion Convert(const fs::path& program, const Gdi::Metafile& mf,
                   const Gdi::PictureFrame& frame) {
    ScratchFolder folder;
    // The base name follows the program's "~vext" naming, and Save writes the metafile as base +
    // ".wmf".
    const std::string base = folder.path() + "~vextTEST";
    if (!mf.Save(base, frame))
        return {};
    // Each path is single-quoted for the shell, and wmf2svg's standard error goes to base +
    // ".err".
    const std::string command = "'" + program.string() + "' -o '" + base + ".out.svg' '" + base +
                                ".wmf' 2> '" + base + ".err'";
    Conversion result;
    // std::system returns the wait status, which is 0 only when the converter exited with 0.
    result.status = std::system(command.c_str());
    result.svg = ReadAll(base + ".out.svg");
    result.errors = ReadAll(base + ".err");
    // The outputs are read before returning because the scratch folder and everything in it are
    // removed when Convert returns.
    return result;
}

class Wmf2SvgTest : public testing::Test {
protected:
    void SetUp() override {
        m_program = FindProgram("wmf2svg");
        // GTEST_SKIP in SetUp skips the test body, so the tests never dereference an empty
        // m_program.
        if (!m_program)
            GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed";
    }
    std::optional<fs::path> m_program;
};

} // namespace

TEST_F(Wmf2SvgTest, GroupDrawingReadsBackWithItsTexts) {
    const Conversion c = Convert(*m_program, GroupDrawing(), {});
    EXPECT_EQ(c.status, 0) << c.errors;
    EXPECT_EQ(c.errors, "");
    for (const std::string& text : GroupDrawingTexts())
        EXPECT_NE(c.svg.find(">" + text + "<"), std::string::npos) << text;
}

TEST_F(Wmf2SvgTest, TreeDrawingReadsBackWithItsTexts) {
    const Conversion c = Convert(*m_program, TreeDrawing(25), TreeFrame(25));
    EXPECT_EQ(c.status, 0) << c.errors;
    EXPECT_EQ(c.errors, "");
    for (const std::string text : {"isolate1", "isolate25", "Linkage Distance"})
        EXPECT_NE(c.svg.find(">" + text + "<"), std::string::npos) << text;
}

TEST_F(Wmf2SvgTest, HostileTextDoesNotBreakTheMetafile) {
    Gdi::Metafile mf;
    mf.SetMapMode(Gdi::MapMode::Anisotropic);
    mf.SetWindowExt(400, 400);
    mf.SelectObject(mf.CreateFont(12, 400, "Arial"));
    // Control, high and XML-special bytes come before a plain text. Reading "after" back shows the
    // records that follow still parse.
    mf.TextOut(10, 10, "\x01\xFF<&>\"");
    mf.TextOut(10, 30, "after");
    const Conversion c = Convert(*m_program, mf, {});
    EXPECT_EQ(c.status, 0) << c.errors;
    EXPECT_NE(c.svg.find(">after<"), std::string::npos);
}
