// The group distance file as the diagram library (diagramlib) reads it: `compact` finds the
// group's block, reads it and draws the group as a PostScript page in a scratch folder.
//
// Input: byte 0 gives the group number (1..8 from its low three bits; the values 0xFD, 0xFE and
// 0xFF stand for 0, -1 and the largest 32-bit number). Then the distance file's text.
//
// Checked besides the sanitizers: `compact` never ends in an internal error, and its page is
// always written and always a PostScript page that says it is complete.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "diagramlib/diagramlib.h"
#include "platform/SilencedStandardOutput.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder scratch;
    return scratch;
}

std::int32_t GroupNumber(std::uint8_t b) {
    switch (b) {
    case 0xFD:
        return 0;
    case 0xFE:
        return -1;
    case 0xFF:
        return std::numeric_limits<std::int32_t>::max();
    default:
        return 1 + (b & 7);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder& scratch = Scratch();
    scratch.Clear();
    FuzzInput input(data, size);
    const std::int32_t group = GroupNumber(input.Byte());
    const std::string distance = scratch.Write("distance.txt", input.Rest());
    const std::string page = scratch.File("group.ps");

    std::int32_t status = 0;
    {
        // The library prints its working notes on the standard output.
        const SilencedStandardOutput quiet;
        status = compact(group, distance.c_str(), page.c_str());
    }
    FUZZ_CHECK(status >= DIAGRAMLIB_DRAWN && status <= DIAGRAMLIB_GROUP_TOO_LARGE,
               "status " + std::to_string(status));
    const std::string text = scratch.Read("group.ps");
    FUZZ_CHECK(text.starts_with("%!"), "a PostScript page");
    FUZZ_CHECK(text.find("showpage") != std::string::npos, "a complete page");
    return 0;
}
