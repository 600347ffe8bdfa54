// Every kind of page the library writes must be valid PostScript: Ghostscript renders it
// without an error.

#include "DiagramLibrary.h"
#include "TestGroups.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace DiagramTest {
namespace {

// Tries each PATH entry in order for an executable gs, reading an empty entry as the current
// folder. An unset PATH finds nothing, and the test is then skipped.
std::optional<std::string> FindGhostscript() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/gs";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

struct Render {
    int exitStatus = -1;
    std::string output;
};

Render RunGhostscript(const std::string& gs, const std::filesystem::path& page) {
    // Both paths are single-quoted for the shell. 2>&1 merges Ghostscript's messages into output,
    // </dev/null keeps it from waiting for input, and the nullpage device interprets the page
    // without writing any image.
    const std::string command = "'" + gs + "' -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" +
                                page.string() + "' 2>&1 </dev/null";
    Render render;
    std::FILE* pipe = popen(command.c_str(), "r");
    // exitStatus stays -1 when popen fails.
    if (pipe == nullptr)
        return render;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        render.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A gs ended by a signal is not a normal exit, so it also reports -1.
    render.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return render;
}

TEST(PostScriptRender, GhostscriptRendersEveryKindOfPage) {
    // Ghostscript is a declared test dependency (scripts/install-deps.sh).
    const std::optional<std::string> gs = FindGhostscript();
    if (!gs)
        GTEST_SKIP() << "gs not found on PATH";
    const std::string fixture = ReadFile(EngineFixturePath());
    struct Case {
        const char* name;
        std::string distanceText;
        std::int32_t group;
    };
    // Covers the fixture's groups 1 to 3, group 4 (which the fixture lacks), a block whose row
    // cannot be read, and the built groups. Error pages must render too.
    const Case cases[] = {
        {"star", fixture, 1},
        {"two DLVs", fixture, 2},
        {"no founder", fixture, 3},
        {"group not found", fixture, 4},
        {"unreadable block", "group: 1\r\nx\r\nAT   0//\r\n", 1},
        {"satellites two loci out", TwoLocusSatellitesGroup(), 1},
        {"eight secondary founders", EightFoundersGroup(), 1},
        {"secondary founders", SecondaryFoundersGroup(), 1},
        {"founder beyond the fifth place", FarOuterFounderGroup(), 1},
        {"crowded founders", CrowdedFoundersGroup(), 1},
        {"tree of 400 members", TreeGroup(1, 400), 1},
    };
    // One folder serves every case; each case overwrites the same distance and page file names.
    ScratchDir scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path distancePath = scratch.Path("distance.tmp");
        const std::filesystem::path psPath = scratch.Path("page.ps");
        WriteFile(distancePath, c.distanceText);
        // The status is not checked, because pages for failed groups are rendered as well.
        Compact(c.group, distancePath.string(), psPath.string());
        ASSERT_TRUE(std::filesystem::exists(psPath));
        const Render render = RunGhostscript(*gs, psPath);
        EXPECT_EQ(render.exitStatus, 0);
        EXPECT_EQ(render.output, "");
        // The picture beside the page is well-formed XML.
        const std::filesystem::path svgPath = scratch.Path("page.svg");
        ASSERT_TRUE(std::filesystem::exists(svgPath));
        // XML is only validated when xmllint can be run.
        if (std::system("xmllint --version >/dev/null 2>&1") == 0) {
            EXPECT_EQ(std::system(("xmllint --noout '" + svgPath.string() + "'").c_str()), 0);
        }
    }
}

} // namespace
} // namespace DiagramTest
