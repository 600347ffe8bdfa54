/*
 * Writes the selected sequences of the single-locus workspace as NEXUS or MEGA text through one
 * set of stream writers, so the in-memory texts, the batch file and the desktop's temporary file
 * come from the same code. WriteSequences walks every sequence number and reports each to an
 * OnSequence callback, which Write uses to move the progress bar, yield to the interface and stop
 * once the stream fails. Write wraps the writers in status, progress and logging around
 * SafeFile::Write, and Convert adds the temporary path and the viewer.
 */
#include "convert/ConvertFormat.h"

#include "convert/ConvertLabels.h"
#include "core/Messages.h"
#include "core/NexusText.h"
#include "core/Session.h"
#include "core/Version.h"
#include "platform/SafeFile.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ConvertFormat {

namespace {

constexpr const char* kEol = "\r\n";

// Called with i after sequence i of the file was dealt with (written or skipped); false stops the
// writing (the file can no longer be written).
using OnSequence = std::function<bool(int i)>;

// Every line, the last included, ends in CR LF.
void Line(std::ostream& out, std::string_view text) {
    out << text << kEol;
}

// A selected allele that the file leaves out (a gap in its header numbers) has no sequence to
// write, whatever the selection says.
bool Writes(const Workspace& ws, int i) {
    return ws.SingleAlleleSelected(i) && !ws.SingleAlleleAbsent(i);
}

// Counts with the same test the writers use, so ntax equals the number of TAXLABELS and MATRIX
// rows.
int CountSelected(const Workspace& ws) {
    int n = 0;
    for (int i = 1; i <= ws.SingleNumSeqs; ++i)
        if (Writes(ws, i))
            ++n;
    return n;
}

// Locus "gdh" and i = 12 give "gdh12".
std::string SequenceName(const Workspace& ws, int i) {
    return ws.SingleLocusName + std::to_string(i);
}

// The name line of each selected sequence followed by the sequence laid out in blocks.
void WriteSequences(std::ostream& out, const Workspace& ws,
                    const std::function<std::string(int)>& nameLine, const OnSequence& onSequence) {
    for (int i = 1; i <= ws.SingleNumSeqs; ++i) {
        if (Writes(ws, i)) {
            Line(out, nameLine(i));
            // A length that is a multiple of 50 already ends in CR LF from AddSpaces, so Line's CR
            // LF follows that one.
            Line(out, AddSpaces(ws.SingleSeq(i)));
        }
        // The callback runs for every number from 1 to SingleNumSeqs, written or skipped, so
        // progress reaches its maximum; an empty callback never stops the loop.
        if (onSequence && !onSequence(i))
            return;
    }
}

void WriteNexusTo(std::ostream& out, const Workspace& ws, const std::string& stamp,
                  const OnSequence& onSequence) {
    Line(out, "#NEXUS");
    Line(out, NexusComment(ws.SingleLocusName));
    Line(out, "");
    Line(out, NexusComment("File converted from " + ws.SingleSeqFileName + " by " + Program::kName +
                           " Version " + Program::VersionText() + " on " + stamp));
    Line(out, "");
    Line(out, "BEGIN taxa;");
    Line(out, "    DIMENSIONS ntax=" + std::to_string(CountSelected(ws)) + ";");
    Line(out, "TAXLABELS");
    for (int i = 1; i <= ws.SingleNumSeqs; ++i)
        if (Writes(ws, i))
            Line(out, "    " + NexusLabel(SequenceName(ws, i)));
    Line(out, ";");
    Line(out, "END;");
    Line(out, "BEGIN characters;");
    Line(out, "    DIMENSIONS nchar=" + std::to_string(ws.SingleSeqLength) + ";");
    Line(out, "    FORMAT");
    Line(out, "        datatype=DNA");
    Line(out, "        missing=?");
    Line(out, "        gap=-");
    Line(out, "        matchchar=.");
    Line(out, "    ;");
    Line(out, "    MATRIX");
    WriteSequences(
        out, ws, [&](int i) { return NexusLabel(SequenceName(ws, i)); }, onSequence);
    Line(out, "    ;");
    Line(out, "END;");
}

void WriteMegaTo(std::ostream& out, const Workspace& ws, const OnSequence& onSequence) {
    Line(out, "#MEGA");
    Line(out, "Title: " + ws.SingleLocusName);
    Line(out, "");
    WriteSequences(
        out, ws, [&](int i) { return "#" + MegaLabel(SequenceName(ws, i)); }, onSequence);
}

} // namespace

const char* FormatName(Format format) {
    return format == Format::Nexus ? "NEXUS" : "MEGA";
}

const char* QualifiedName(Format format) {
    return format == Format::Nexus ? "ConvertFormat.SeqNexus" : "ConvertFormat.SeqMega";
}

std::string TempFilePath(const Workspace& ws) {
    return ws.TempPath + kTempFileName;
}

std::string AddSpaces(std::string_view sequence) {
    std::string laidOut;
    // Reserves the exact result size, one space per 10 characters and one CR LF per 50: 120 bases
    // give 120 + 12 + 2 * 2 = 136 characters.
    laidOut.reserve(sequence.size() + sequence.size() / 10 + sequence.size() / 50 * 2);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        laidOut += sequence[i];
        const std::size_t count = i + 1;
        if (count % 10 == 0)
            laidOut += ' ';
        // Any count divisible by 50 is also divisible by 10, so the space comes first and such a
        // line ends in " \r\n".
        if (count % 50 == 0)
            laidOut += kEol;
    }
    return laidOut;
}

std::string ConversionStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the reentrant POSIX form; if it fails, the stamp is empty.
    if (localtime_r(&now, &local) == nullptr)
        return "";
    char text[128];
    // strftime returns 0 when the text does not fit in 128 bytes, which also gives an empty stamp.
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, length);
}

std::string NexusText(const Workspace& ws, const std::string& stamp) {
    std::ostringstream out;
    // An empty OnSequence is never called, so the whole file is always produced.
    WriteNexusTo(out, ws, stamp, {});
    return out.str();
}

std::string MegaText(const Workspace& ws) {
    std::ostringstream out;
    WriteMegaTo(out, ws, {});
    return out.str();
}

bool Write(Session& session, Format format, const std::string& path) {
    Frontend& ui = session.ui;
    Workspace& ws = session.ws;
    const std::string name = FormatName(format);
    ui.SetStatus("Converting sequences to " + name + " format ...");
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ws.SingleNumSeqs);
    ui.SetProgress(0);

    // SafeFile::Write is treated as succeeding when it returns an empty string; the NEXUS stamp is
    // taken at the moment of writing.
    const bool written = SafeFile::Write(path, [&](std::ostream& out) {
                             const OnSequence progress = [&](int i) {
                                 ui.SetProgress(i);
                                 ui.Yield();
                                 // Returning the stream's state makes WriteSequences stop at the
                                 // first failed write.
                                 return static_cast<bool>(out);
                             };
                             if (format == Format::Nexus)
                                 WriteNexusTo(out, ws, ConversionStamp(), progress);
                             else
                                 WriteMegaTo(out, ws, progress);
                         }).empty();
    // On failure status and progress are cleared, the message shown, and ConvertedFormatName left
    // as it was.
    if (!written) {
        ui.SetStatus("");
        ui.SetProgress(0);
        ui.ShowMessage(Messages::FileNotSaved(path));
        return false;
    }
    ui.Log(ws.SingleSeqFileName + " converted to " + name + " file format");
    ui.SetStatus("");
    ui.SetProgress(0);
    // Set only after a successful write; Convert passes it to the viewer.
    ws.ConvertedFormatName = name;
    return true;
}

bool WriteNexus(Session& session, const std::string& path) {
    return Write(session, Format::Nexus, path);
}

bool WriteMega(Session& session, const std::string& path) {
    return Write(session, Format::Mega, path);
}

bool Convert(Session& session, Format format) {
    const std::string path = TempFilePath(session.ws);
    if (!Write(session, format, path))
        return false;
    session.ui.ShowConvertedFile(path, session.ws.ConvertedFormatName);
    // The converted text lives on only in what the user saved from the viewer.
    std::error_code ignored;
    // Removal errors are ignored, so a file already gone does not turn a shown conversion into a
    // failure.
    std::filesystem::remove(path, ignored);
    return true;
}

bool SeqNexus(Session& session) {
    return Convert(session, Format::Nexus);
}

bool SeqMega(Session& session) {
    return Convert(session, Format::Mega);
}

} // namespace ConvertFormat
