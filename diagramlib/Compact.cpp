/*
 * Draws one group from a distance file as a PostScript page, with an SVG copy written beside it.
 * The page header comes first. ComposePage then reads the group and either draws it or writes a
 * text page saying why not, and returns a status. After the console diagnostics are printed, the
 * page is written. A failed SVG copy is removed and does not change the status. The C entry point
 * turns any exception into an error code.
 */
#include "DistanceFile.h"
#include "GroupDiagram.h"
#include "PostScriptPage.h"
#include "SvgPage.h"
#include "diagramlib.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Diagram {
namespace {

// Used as the unique_ptr deleter, so each opened file is closed on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string GroupText(std::int32_t groupNumber) {
    return "group " + Integer(groupNumber);
}

// Fills the page after its header and tells how it went.
std::int32_t ComposePage(std::int32_t groupNumber, const char* distancePath, PostScriptPage& page,
                         std::vector<std::string>& diagnostics,
                         std::vector<std::int32_t>& unplaced) {
    // A null path is treated the same as a file that cannot be opened.
    File distance(distancePath != nullptr ? std::fopen(distancePath, "rb") : nullptr);
    if (!distance) {
        page.TextPage("distance file could not be read");
        return DIAGRAMLIB_FILE_UNREADABLE;
    }
    const ReadResult read = ReadGroup(distance.get(), groupNumber);
    // The file is closed before drawing, since the group has been read whole.
    distance.reset();
    switch (read.status) {
    case ReadStatus::Found:
        // A founder of 0 means the group has no ancestral type; ReadGroup accepts 0 without
        // looking for it among the members.
        if (read.group.founderSt == 0)
            page.TextPage("no ancestral type");
        else
            DrawGroup(read.group, page, diagnostics, unplaced);
        return DIAGRAMLIB_DRAWN;
    case ReadStatus::NotFound:
        page.TextPage(GroupText(groupNumber) + " not found");
        return DIAGRAMLIB_GROUP_NOT_FOUND;
    case ReadStatus::Malformed:
        page.TextPage(GroupText(groupNumber) + ": distance data unreadable");
        return DIAGRAMLIB_GROUP_UNREADABLE;
    case ReadStatus::TooLarge:
        page.TextPage(GroupText(groupNumber) + " too large to draw (more than " +
                      Integer(static_cast<std::int64_t>(kMaxMembers)) + " members)");
        return DIAGRAMLIB_GROUP_TOO_LARGE;
    case ReadStatus::Sparse:
        page.TextPage(GroupText(groupNumber) +
                      " too large to draw (only its close pairs are listed)");
        return DIAGRAMLIB_GROUP_TOO_LARGE;
    // This status falls through to the common unreadable-file page after the switch.
    case ReadStatus::FileUnreadable:
        break;
    }
    page.TextPage("distance file could not be read");
    return DIAGRAMLIB_FILE_UNREADABLE;
}

bool WritePage(const char* path, const std::string& text) {
    File out(std::fopen(path, "wb"));
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    // release() hands the file to fclose here, so a failure while flushing on close also counts as
    // not written.
    return std::fclose(out.release()) == 0 && written;
}

// The diagnostics are for a console only; the caller never sees them.
void PrintDiagnostics(const std::vector<std::string>& diagnostics) {
    for (const std::string& line : diagnostics) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

std::int32_t Compact(std::int32_t groupNumber, const char* distancePath, const char* psPath) {
    if (psPath == nullptr)
        return DIAGRAMLIB_PAGE_NOT_WRITTEN;
    PostScriptPage page;
    page.Header();
    std::vector<std::string> diagnostics;
    std::vector<std::int32_t> unplaced;
    const std::int32_t status = ComposePage(groupNumber, distancePath, page, diagnostics, unplaced);
    PrintDiagnostics(diagnostics);
    // Only a failed write overrides the status; a text-only page still returns ComposePage's
    // status.
    if (!WritePage(psPath, page.Text()))
        return DIAGRAMLIB_PAGE_NOT_WRITTEN;
    // The same page as a picture that any browser shows; without it the page still stands.
    const std::string svgPath = SvgPathBeside(psPath);
    if (!WritePage(svgPath.c_str(), PageAsSvg(page.Text(), unplaced)))
        std::remove(svgPath.c_str());
    return status;
}

} // namespace
} // namespace Diagram

extern "C" DIAGRAMLIB_API std::int32_t compact(std::int32_t groupNumber, const char* distancePath,
                                               const char* psPath) {
    // No exception may cross the C boundary, so every one becomes DIAGRAMLIB_INTERNAL_ERROR.
    try {
        return Diagram::Compact(groupNumber, distancePath, psPath);
    } catch (...) {
        return DIAGRAMLIB_INTERNAL_ERROR;
    }
}
