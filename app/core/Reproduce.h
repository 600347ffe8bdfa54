#pragma once

#include "core/Analysis.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Session;

// How to get a section of the report again: every analysis section carries, collapsed under its
// heading, the batch command that reproduces it on the same files (species, profile table,
// sequences, selection, reading frames, the seed its randomised series started from and the
// analysis with its settings). `tavrin-batch --replay` reads these commands back from a saved
// report and runs them. The command is made here, from the analysis' row and the settings it ran
// with, for every analysis and every front end alike.
namespace Reproduce {

// The program every command starts with.
inline constexpr const char* kProgram = "tavrin-batch";

// A word for a POSIX shell: as it is when it holds nothing the shell reads specially, otherwise
// in single quotes (a quote inside as '\'').
std::string ShellQuote(std::string_view word);
// The words of a command line as a POSIX shell splits them (single and double quotes,
// backslashes; no expansions). Nothing when a quote is left open.
std::optional<std::vector<std::string>> ShellSplit(std::string_view line);

// The command for an analysis run on the session's data set with these settings; seed: the seed
// its series began from (none for an analysis that draws no random numbers).
std::string Command(const Session& session, const Analysis& analysis, const KeyValues& settings,
                    std::optional<uint64_t> seed);

// The collapsed line under a section's heading that carries a command, and back. The class
// names it so that a saved report can be read again. A remark goes after "Reproduce" in the line
// that shows while it is collapsed.
std::string NoteLine(const std::string& command, const std::string& remark = "");
inline constexpr std::string_view kNoteStart = "<details class=\"reproduce\">";

// A note found in a page: where its line begins and ends ([begin, end), the line end excluded)
// and its command, with the page's character references decoded.
struct Note {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string command;
};
std::vector<Note> FindNotes(std::string_view page);

// The files a command reads (--profiles, --sequences, --single-locus), in its order.
std::vector<std::string> InputFiles(const std::vector<std::string>& words);

} // namespace Reproduce

// Runs an analysis as every front end does (on the command's worker, under its error trap), with
// its section's reproduce line going under the section's heading. Returns the analysis' result.
bool RunAnalysis(Session& session, const Analysis& analysis, const KeyValues& settings);
