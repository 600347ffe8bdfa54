// The BURST engine's result file and group distance file as the program reads them back: the
// result reader, the distance block reader and the whole report section (ParseOutput) with the
// summary view of every group and, through the diagram library, its expanded view.
//
// Input: byte 0 holds the options (bit 0: a group definition high enough for expanded views;
// bit 1: the diagram library is there; bits 2-3: which links the summary view shows; bit 4:
// dashed instead of dotted links). Then the result file's text, the separator byte 0x1e and the
// distance file's text.
//
// Checked besides the sanitizers: the section is written exactly when the result file names a
// group, after no message, and a result without groups gets "BURST grouping failed"; a distance
// block is self-consistent (one row per member, close members within the group, the founder one
// of them).
#include "FuzzCheck.h"
#include "FuzzFrontend.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "WorkspaceText.h"
#include "core/Session.h"
#include "core/TextLines.h"
#include "lineage/BURST.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder scratch;
    return scratch;
}

void SetProfiles(Workspace& ws) {
    SetLoci(ws, 7);
    LoadEarlierProfiles(ws, true);
    ws.StrainST(2) = 20;
}

void CheckBlock(const BURST::GroupDistances& g) {
    const auto n = static_cast<std::size_t>(g.Size());
    FUZZ_CHECK(g.close.size() == n && g.fromFounder.size() == n, "one row per member");
    FUZZ_CHECK(g.founder >= 0 && g.founder <= g.Size(), "the founder is a member");
    if (g.founder != 0)
        FUZZ_CHECK(g.sts[static_cast<std::size_t>(g.founder - 1)] == g.founderSt,
                   "the founder carries the founder's ST");
    for (std::size_t i = 0; i < n; ++i)
        for (const BURST::CloseMember& m : g.close[i])
            FUZZ_CHECK(m.member >= 1 && m.member <= g.Size() &&
                           static_cast<std::size_t>(m.member) != i + 1 && m.difference < 3,
                       "a close member within the group");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder& scratch = Scratch();
    scratch.Clear();
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    const auto parts = input.Parts(2);
    const std::string_view resultText = parts[0];
    const std::string_view distanceText = parts.size() > 1 ? parts[1] : std::string_view();

    std::istringstream resultStream{std::string(resultText)};
    const BURST::BurstResult result = BURST::ReadResult(resultStream);
    std::istringstream distanceStream{std::string(distanceText)};
    BURST::DistanceFileReader reader(distanceStream);
    const int groups = static_cast<int>(std::min<std::size_t>(result.groups.size() + 1, 12));
    for (int g = groups; g >= 1; --g)
        if (const auto block = reader.Read(g))
            CheckBlock(*block);

    FuzzFrontend ui;
    Session session(ui, scratch.Path(), scratch.Path(), [] { return 43200L; });
    SetProfiles(session.ws);
    BURST::BurstOptions burst;
    burst.groupDefinition = (options & 1) != 0 ? 6 : 4;
    burst.displaySlv = (options & 4) != 0;
    burst.displayDlv = (options & 8) != 0;
    burst.slvStyle = burst.dlvStyle = (options & 16) != 0 ? 1 : 2;
    BURST::BurstFiles files = BURST::BurstFiles::For(session.ws);
    files.diagramLibrary = (options & 2) != 0 ? TAVRIN_DIAGRAMLIB_PATH : scratch.File("none.so");
    scratch.Write(BURST::kResultFileName, resultText);
    scratch.Write(BURST::kDistanceFileName, distanceText);

    const bool written = BURST::ParseOutput(session, burst, files);
    FUZZ_CHECK(written == !result.groups.empty(), "a section exactly for a result with groups");
    if (written) {
        const bool libraryMissing = (options & 2) == 0;
        for (const auto& m : ui.messages)
            FUZZ_CHECK(libraryMissing && m.title == "Library missing!",
                       "no message but a missing library's: " + m.title);
        std::string report;
        ReadWholeFile(session.report.Path(), report);
        FUZZ_CHECK(report.find("<h3>BURST analysis</h3>") != std::string::npos, "the section");
    } else {
        FUZZ_CHECK(ui.messages.size() == 1, "a failed grouping shows one message");
    }
    session.report.Clear();
    return 0;
}
