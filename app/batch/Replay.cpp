/*
 * Replays a saved report page. ListedInputs pulls the input rows from the page, and CheckInputs
 * compares each one with the file on disk. SectionsOf splits the page at its reproduce notes, and
 * for each section ReplayWords rebuilds the command, which RunBatch runs inside a new private
 * temporary folder. The report written there is cut down to its first section, and both texts pass
 * through ComparableSection before they are compared, with FirstDifference naming the first line
 * that differs. Every outcome is written to out, and a single flag, same, is cleared by any
 * changed input, unrun section or differing text.
 */
#include "batch/Replay.h"

#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "core/Report.h"
#include "core/ReportExport.h"
#include "core/Reproduce.h"
#include "platform/AppPaths.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Sha256.h"

#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// Reads the bytes unchanged (binary mode, so CR LF stays) into text; false when the file cannot be
// opened or the read failed badly.
bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = std::move(bytes).str();
    return !in.bad();
}

// An input file as the saved report's top lists it.
struct ListedInput {
    std::string path;
    std::optional<Sha256::FileDigest> digest; // none: it was not found at the save
};

// Finds each input row by its start marker and reads the path cell that follows, up to its
// "</td>"; a row whose cell does not close on the same line is skipped. The rest of that line,
// matched from its start, gives the saved size and digest: "<td>1234</td><td><code>9f0a</code>"
// gives size 1234 and hex "9f0a". Without that match the input is kept with no digest.
std::vector<ListedInput> ListedInputs(const std::string& page) {
    static const std::regex kRow(R"re(^<td>([0-9]+)</td><td><code>([0-9a-f]+)</code>)re");
    std::vector<ListedInput> inputs;
    const std::string_view start = ReportExport::kInputRowStart;
    for (std::size_t pos = 0; (pos = page.find(start, pos)) != std::string::npos;) {
        pos += start.size();
        const std::size_t cellEnd = page.find("</td>", pos);
        const std::size_t lineEnd = page.find_first_of("\r\n", pos);
        // pos already points past the marker, so continuing moves the search on and the loop
        // cannot stall on the same row.
        if (cellEnd == std::string::npos || cellEnd > lineEnd)
            continue;
        ListedInput input;
        input.path =
            ReportExport::DecodeReferences(std::string_view(page).substr(pos, cellEnd - pos));
        // 5 is the length of "</td>", so rest begins right after the path cell and runs to the
        // line end.
        const std::string rest = page.substr(cellEnd + 5, lineEnd - cellEnd - 5);
        if (std::smatch m; std::regex_search(rest, m, kRow))
            input.digest = Sha256::FileDigest{std::stoull(m[1]), m[2]};
        inputs.push_back(std::move(input));
    }
    return inputs;
}

// Says how each listed file compares with the file now; true when every one is unchanged.
bool CheckInputs(const std::vector<ListedInput>& inputs, std::ostream& out) {
    bool same = true;
    for (const ListedInput& input : inputs) {
        const auto now = Sha256::OfFile(input.path);
        out << "Input " << input.path << ": ";
        if (!input.digest) {
            out << (now ? "found now, but was not found when the report was saved"
                        : "not found, as when the report was saved");
            // A file absent both at the save and now counts as unchanged; one that has appeared
            // since does not.
            same = same && !now;
        } else if (!now) {
            out << "CHANGED: not found (was " << input.digest->size << " bytes)";
            same = false;
        } else if (now->size != input.digest->size || now->hex != input.digest->hex) {
            out << "CHANGED: " << now->size << " bytes, SHA-256 " << now->hex << " (was "
                << input.digest->size << " bytes, SHA-256 " << input.digest->hex << ")";
            same = false;
        } else {
            out << "unchanged";
        }
        out << "\n";
    }
    return same;
}

// A section of the saved page: its heading line, the note under it, and what follows up to the
// next section's heading line.
struct SavedSection {
    std::string heading;
    std::string command;
    std::string text;
};

// Returns the start of the line holding pos, except that when pos opens a line it returns the
// start of the last nonblank line above it. So a note on a line of its own yields the start of the
// heading line above, and a note on the heading's line yields that line's start; with only line
// ends before pos the result is 0.
std::size_t LineStart(const std::string& page, std::size_t pos) {
    const std::size_t end = page.find_last_not_of("\r\n", pos == 0 ? 0 : pos - 1);
    if (end == std::string::npos)
        return 0;
    const std::size_t newline = page.find_last_of("\r\n", end);
    return newline == std::string::npos ? 0 : newline + 1;
}

// One section per reproduce note, in page order: each runs from its heading line to the next
// note's heading line (the last runs to the page end), so its text includes its heading and note.
// The heading is the first h1 to h6 element between the line start and the note, with references
// decoded; without one it stays empty.
std::vector<SavedSection> SectionsOf(const std::string& page) {
    static const std::regex kHeading(R"re(<h[1-6][^>]*>(.*?)</h[1-6]>)re");
    const std::vector<Reproduce::Note> notes = Reproduce::FindNotes(page);
    std::vector<std::size_t> starts;
    for (const auto& note : notes)
        starts.push_back(LineStart(page, note.begin));
    std::vector<SavedSection> sections;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SavedSection section;
        const std::size_t end = i + 1 < notes.size() ? starts[i + 1] : page.size();
        section.text = page.substr(starts[i], end - starts[i]);
        section.command = notes[i].command;
        const std::string headingLine = page.substr(starts[i], notes[i].begin - starts[i]);
        if (std::smatch m; std::regex_search(headingLine, m, kHeading))
            section.heading = ReportExport::DecodeReferences(m[1].str());
        sections.push_back(std::move(section));
    }
    return sections;
}

// The command's words, made safe to run: it reads the same files and runs the same analysis, but
// writes only into the replay's own folder (the files an analysis writes besides the report go
// there too), whatever the saved page says.
std::optional<std::vector<std::string>> ReplayWords(const std::string& command,
                                                    const std::string& folder,
                                                    const std::optional<std::string>& appDir,
                                                    std::string& problem) {
    // A failed split, an empty command and a first word other than the program's name all refuse
    // the section.
    const auto words = Reproduce::ShellSplit(command);
    if (!words || words->empty() || (*words)[0] != Reproduce::kProgram) {
        problem =
            "the line under its heading is not a " + std::string(Reproduce::kProgram) + " command";
        return std::nullopt;
    }
    std::vector<std::string> replay{Reproduce::kProgram};
    for (std::size_t i = 1; i < words->size(); ++i) {
        const std::string& word = (*words)[i];
        // Each of these options takes the next word as its value, so both words are dropped:
        // [program, "--report", "r.html", "a=b"] becomes [program, "a=b", "--temp-dir", folder].
        // An option given last just ends the loop.
        if (word == "--report" || word == "--temp-dir" || word == "--app-dir" ||
            word == "--replay") {
            ++i;
            continue;
        }
        replay.push_back(word);
    }
    replay.push_back("--temp-dir");
    replay.push_back(folder);
    if (appDir) {
        replay.push_back("--app-dir");
        replay.push_back(*appDir);
    }
    return replay;
}

// The first line where two texts differ, for the message.
std::string FirstDifference(const std::string& saved, const std::string& replayed) {
    // Compares line by line, showing a missing line of the shorter text as "(end)"; returns ""
    // when the texts agree line for line.
    std::istringstream a(saved);
    std::istringstream b(replayed);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool gotA = static_cast<bool>(std::getline(a, lineA));
        const bool gotB = static_cast<bool>(std::getline(b, lineB));
        if (!gotA && !gotB)
            return "";
        if (!gotA || !gotB || lineA != lineB)
            return "line " + std::to_string(line) + " of the section: saved \"" +
                   (gotA ? lineA : "(end)") + "\", replayed \"" + (gotB ? lineB : "(end)") + "\"";
    }
}

} // namespace

// Normalises line by line: a trailing CR is dropped, lines holding a reproduce note are left out,
// and the replacements below rewrite what differs between runs. Each kept line ends in "\n", so CR
// LF and LF texts compare equal. For example href="a.png" becomes href="", and a path ending in
// ~vext plus letters or digits becomes just "~vext".
std::string ComparableSection(const std::string& text) {
    static const std::regex kAnchor(R"re(<a name="[^"]*"></a>)re");
    static const std::regex kLink(R"re(\b(src|href)="[^"]*")re", std::regex::icase);
    static const std::regex kTempName(R"re([^\s"'<>]*~vext[0-9A-Za-z]+)re");
    static const std::regex kDate(R"re(\b[0-9]{4}-[0-9]{2}-[0-9]{2}\b)re");
    static const std::regex kTime(R"re(\b[0-9]{1,2}:[0-9]{2}:[0-9]{2}\b)re");
    std::istringstream in(text);
    std::string comparable;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find(Reproduce::kNoteStart) != std::string::npos)
            continue;
        line = std::regex_replace(line, kAnchor, "");
        line = std::regex_replace(line, kLink, "$1=\"\"");
        line = std::regex_replace(line, kTempName, "~vext");
        // Dates written as four, two and two digits and times of H:MM:SS or HH:MM:SS become fixed
        // words, so the day and hour of each run drop out.
        line = std::regex_replace(line, kDate, "DATE");
        line = std::regex_replace(line, kTime, "TIME");
        comparable += line + "\n";
    }
    return comparable;
}

int ReplayReport(const std::string& report, const std::optional<std::string>& appDir,
                 std::ostream& out, std::ostream& err) {
    std::string page;
    if (!ReadWhole(report, page)) {
        err << "Cannot read the report " << report << std::endl;
        return kBatchUsage;
    }
    const std::vector<SavedSection> sections = SectionsOf(page);
    if (sections.empty()) {
        err << report << ": no section says how to get it again (no reproduce line under a "
            << "heading); only reports saved by this version can be replayed" << std::endl;
        return kBatchUsage;
    }
    // Inputs are checked before any section runs; a changed input clears same but does not stop
    // the replay.
    bool same = CheckInputs(ListedInputs(page), out);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const SavedSection& section = sections[i];
        out << "Section " << i + 1 << " (" << section.heading << "): ";
        // A new folder for each section, so one section's report and side files are never read as
        // another's.
        const PrivateTempFolder folder(AppPaths::TemporaryDirectory(), "tavrin-replay-");
        if (!folder.Made()) {
            out << "NOT RUN: cannot make a temporary folder: " << folder.Error() << "\n";
            same = false;
            continue;
        }
        std::string problem;
        const auto words = ReplayWords(section.command, folder.Path(), appDir, problem);
        std::optional<BatchOptions> options;
        if (words) {
            // The pointers point into words, which outlives the parse that reads them.
            std::vector<const char*> argv;
            for (const auto& word : *words)
                argv.push_back(word.c_str());
            options = ParseBatchCommandLine(static_cast<int>(argv.size()), argv.data()).options;
            if (!options)
                problem = "its command is not one this version runs";
        }
        if (options) {
            // Files an analysis writes besides the report go into the replay's folder.
            for (auto& run : options->runs)
                for (auto& [key, value] : run.keys)
                    if (key == "out" || key == "newick" || key == "graphml")
                        value = folder.Path() + "replayed-" + key;
            // The run's log and messages are captured, not shown; only a failure's messages reach
            // out, as part of the problem.
            std::ostringstream runOut;
            std::ostringstream runErr;
            const int status = RunBatch(*options, runOut, runErr);
            if (status != kBatchDone)
                problem = "the command ended with status " + std::to_string(status) +
                          (runErr.str().empty() ? std::string() : ": " + runErr.str());
        }
        std::string replayed;
        // Path() is joined directly with file names here and above, so it carries its own
        // separator. The report is read only when nothing has gone wrong yet, so problem keeps the
        // first cause.
        if (problem.empty() && !ReadWhole(folder.Path() + Report::kFileName, replayed))
            problem = "the command wrote no report";
        if (!problem.empty()) {
            // Trailing line ends from the captured error text are dropped so the NOT RUN message
            // stays on one output line.
            while (!problem.empty() && (problem.back() == '\n' || problem.back() == '\r'))
                problem.pop_back();
            out << "NOT RUN: " << problem << "\n";
            same = false;
            continue;
        }
        // The replayed report is this section, after the report's first line and after any
        // section the loading wrote without a reproduce line of its own (the alignment of
        // alleles of other lengths).
        if (const auto ran = SectionsOf(replayed); !ran.empty()) {
            replayed = ran.front().text;
        } else {
            // Without any note the replayed page is compared whole, less its first line; a page of
            // a single line becomes empty.
            const std::size_t first = replayed.find('\n');
            replayed.erase(0, first == std::string::npos ? replayed.size() : first + 1);
        }
        const std::string a = ComparableSection(section.text);
        const std::string b = ComparableSection(replayed);
        // Both sides went through the same normalisation, so only differences in the numbers and
        // text that remain count.
        if (a == b) {
            out << "same numbers\n";
        } else {
            out << "DIFFERENT: " << FirstDifference(a, b) << "\n";
            same = false;
        }
    }
    out << (same ? "The replay gave the same numbers in every section."
                 : "The replay did not give the same results.")
        << std::endl;
    return same ? kBatchDone : kBatchRefused;
}
