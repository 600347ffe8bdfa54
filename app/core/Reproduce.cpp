/*
 * Builds the batch command line that replays one analysis section, and reads such lines back from
 * a saved page. Command gathers the species, the inputs, the selection, the reading frames, the
 * seed and the analysis with its settings as words. It passes each word through ShellQuote and
 * joins them with spaces, so ShellSplit on the result gives the same words again. NoteLine wraps
 * the line in a collapsed details element, and FindNotes finds those elements and decodes their
 * command text. RunAnalysis clears the seed list, registers a callback that builds the note from
 * the seeds the run recorded, and ends the note on every way out.
 */
#include "core/Reproduce.h"

#include "core/Html.h"
#include "core/ReportExport.h"
#include "core/Session.h"
#include "core/Settings.h"

#include <algorithm>
#include <filesystem>

namespace Reproduce {

namespace {

// These are the characters a POSIX shell leaves alone in an unquoted word; bytes from 0x80 up
// count as plain, so UTF-8 names stay unquoted. A space, a quote, '$' or '*' makes ShellQuote
// quote the whole word.
bool PlainWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '/' || c == ',' || c == ':' || c == '=' || c == '+' ||
           c == '@' || c == '%' || u >= 0x80;
}

// Paths as the command was given them would depend on the folder it ran in; a replay runs
// anywhere.
std::string Absolute(const std::string& path) {
    // When the conversion fails, the given path is kept rather than dropped; lexically_normal
    // removes "." and ".." parts without touching the disk.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string Joined(const std::vector<std::string>& items, char separator) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i)
        joined += (i > 0 ? std::string(1, separator) : std::string()) + items[i];
    return joined;
}

// The sequence files of the species: those the front end loaded, else those the settings keep.
std::vector<std::string> SequenceFiles(const Session& session) {
    if (!session.inputs.sequences.empty())
        return session.inputs.sequences;
    return Settings::ReadFileList(session.ws.IniPath, session.ws.CurrentSpecies);
}

// --select or --deselect, whichever names fewer, or nothing when everything is selected.
void AddSelection(std::vector<std::string>& words, const std::vector<std::string>& names,
                  const std::vector<bool>& selected) {
    // names and selected run in parallel and must be the same length. Ties go to --select: with 10
    // names, 3 selected gives --select with those 3, 7 selected gives --deselect with the other 3,
    // and 5 selected gives --select.
    std::vector<std::string> in;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < names.size(); ++i)
        (selected[i] ? in : out).push_back(names[i]);
    if (out.empty())
        return;
    const bool select = in.size() <= out.size();
    words.push_back(select ? "--select" : "--deselect");
    // Nothing selected at all cannot be said with --select; no analysis runs on it anyway.
    words.push_back(Joined(select ? in : out, ','));
}

} // namespace

std::string ShellQuote(std::string_view word) {
    // An empty word is quoted ('') so that it survives as a word of its own. Inside single quotes
    // only the quote itself is special, so it is closed, escaped and reopened: it's becomes
    // 'it'\''s'.
    if (!word.empty() && std::all_of(word.begin(), word.end(), PlainWordChar))
        return std::string(word);
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::optional<std::vector<std::string>> ShellSplit(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    // Example: a 'b c' "d\"e" gives the three words a, b c and d"e. A quoted part sets inWord, so
    // '' alone is one empty word, which is how ShellQuote writes one.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            word.append(line.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '"') {
            // Inside double quotes a backslash escapes only ", \, $ and `; before any other
            // character it stays in the word.
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos)
                    ++i;
                word += line[i];
            }
            if (i >= line.size())
                return std::nullopt;
        } else if (c == '\\' && i + 1 < line.size()) {
            // Outside quotes a backslash takes the next character literally. A backslash at the
            // very end of the line has no next character and is kept by the last branch.
            word += line[++i];
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string Command(const Session& session, const Analysis& analysis, const KeyValues& settings,
                    std::optional<uint64_t> seed) {
    const Workspace& ws = session.ws;
    // Words are quoted only at the end, so each option and its value stay single words whatever
    // they contain.
    std::vector<std::string> words{kProgram};
    auto add = [&](std::string option, std::string value) {
        words.push_back(std::move(option));
        words.push_back(std::move(value));
    };
    if (!ws.CurrentSpecies.empty())
        add("--species", ws.CurrentSpecies);
    if (ws.ProfilesLoaded) {
        // A table typed or pasted into the window has no file; the command names none, and a
        // replay says so.
        if (session.inputs.profiles)
            add("--profiles", Absolute(*session.inputs.profiles));
        words.push_back(ws.IncludeST ? "--st" : "--no-st");
        add("--max-isolates", std::to_string(Settings::ReadMaxStrains(ws.IniPath)));
        if (session.inputs.skipMissingAlleles)
            add("--missing", "skip");
    }
    if (ws.SequencesLoaded) {
        std::vector<std::string> files = SequenceFiles(session);
        for (auto& file : files)
            file = Absolute(file);
        add("--sequences", Joined(files, ','));
        if (session.inputs.alignLengths)
            add("--align", "auto");
    }
    if (ws.SingleLocusLoaded)
        add("--single-locus", ws.SingleLocusName + "=" + Absolute(ws.SingleSeqFileName));
    if (ws.ProfilesLoaded) {
        std::vector<std::string> names;
        std::vector<bool> selected;
        for (int s = 1; s <= ws.NumStrains; ++s) {
            names.push_back(ws.StrainName(s));
            selected.push_back(ws.StrainSelected(s));
        }
        AddSelection(words, names, selected);
    } else if (ws.SingleLocusLoaded) {
        std::vector<std::string> names;
        std::vector<bool> selected;
        for (int a = 1; a <= ws.SingleNumSeqs; ++a) {
            if (ws.SingleAlleleAbsent(a))
                continue;
            names.push_back(ws.SingleLocusName + std::to_string(a));
            selected.push_back(ws.SingleAlleleSelected(a));
        }
        AddSelection(words, names, selected);
    }
    if (ws.SequencesLoaded && ws.NumLoci > 0) {
        std::vector<std::string> frames;
        // There is one frame per locus, in locus order from 1: three loci in frames 1, 1, 2 give
        // --frames 1,1,2.
        for (int l = 1; l <= ws.NumLoci; ++l)
            frames.push_back(std::to_string(ws.ReadingFrame(l)));
        add("--frames", Joined(frames, ','));
    }
    if (seed)
        add("--seed", std::to_string(*seed));
    // The --run value is the batch name, then ':' before the first setting and ',' before each
    // later one. Settings k=1 and m=x give NAME:k=1,m=x; no settings give NAME alone.
    std::string run = analysis.batchName;
    for (std::size_t i = 0; i < settings.size(); ++i)
        run += (i == 0 ? ":" : ",") + settings[i].first + "=" + settings[i].second;
    add("--run", run);

    std::string line;
    for (const auto& word : words)
        line += (line.empty() ? "" : " ") + ShellQuote(word);
    return line;
}

std::string NoteLine(const std::string& command, const std::string& remark) {
    // Remark and command are HTML-escaped, and the whole note stays on one line, as FindNotes
    // needs.
    return std::string(kNoteStart) + "<summary>Reproduce" +
           (remark.empty() ? std::string() : " (" + HtmlEscape(remark) + ")") + "</summary><code>" +
           HtmlEscape(command) + "</code></details>";
}

std::vector<Note> FindNotes(std::string_view page) {
    std::vector<Note> notes;
    static constexpr std::string_view kCodeStart = "<code>";
    static constexpr std::string_view kCodeEnd = "</code>";
    std::size_t pos = 0;
    // The command is the text between the first <code> and the first </code> on the note's line; a
    // line lacking either, or with them out of order, is skipped. The search resumes at the line
    // end, so a line gives at most one note, and begin is the opening tag's offset.
    while ((pos = page.find(kNoteStart, pos)) != std::string_view::npos) {
        const std::size_t lineEnd = std::min(page.find_first_of("\r\n", pos), page.size());
        const std::string_view line = page.substr(pos, lineEnd - pos);
        const std::size_t code = line.find(kCodeStart);
        const std::size_t codeEnd = line.find(kCodeEnd);
        if (code != std::string_view::npos && codeEnd != std::string_view::npos && codeEnd > code)
            notes.push_back(
                Note{pos, lineEnd,
                     ReportExport::DecodeReferences(line.substr(
                         code + kCodeStart.size(), codeEnd - code - kCodeStart.size()))});
        pos = lineEnd;
    }
    return notes;
}

std::vector<std::string> InputFiles(const std::vector<std::string>& words) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string& option = words[i];
        const std::string& value = words[i + 1];
        if (option == "--profiles") {
            files.push_back(value);
        } else if (option == "--sequences") {
            // Splits at every comma and keeps empty pieces: "a,,b" gives a, an empty name and b.
            std::size_t start = 0;
            while (true) {
                const auto comma = value.find(',', start);
                files.push_back(
                    value.substr(start, comma == std::string::npos ? comma : comma - start));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
        } else if (option == "--single-locus") {
            // The path is everything after the first '=', so a path containing '=' stays whole.
            const auto eq = value.find('=');
            if (eq != std::string::npos)
                files.push_back(value.substr(eq + 1));
        }
    }
    return files;
}

} // namespace Reproduce

bool RunAnalysis(Session& session, const Analysis& analysis, const KeyValues& settings) {
    // Without this, seeds from an earlier command would be taken as this run's.
    session.seedsUsed.clear();
    // The data set and the selection as they are now are what the analysis runs on; the seed
    // is known once it has run.
    session.report.ExpectNoteUnderHeading([&session, &analysis, settings] {
        std::optional<uint64_t> seed;
        std::string remark;
        if (!session.seedsUsed.empty()) {
            seed = session.seedsUsed.front();
            // Each series is reseeded from the clock, which moved while the analysis ran: one
            // --seed cannot give them all, and the line names the first.
            const auto& used = session.seedsUsed;
            // Example: seeds 41, 41 give no remark; seeds 41, 42, 43 give --seed 41 and a remark
            // naming 41 to 43, the last seed recorded rather than the largest.
            if (std::any_of(used.begin(), used.end(), [&](uint64_t s) { return s != *seed; }))
                remark = "the clock gave its random series seeds " + std::to_string(*seed) +
                         " to " + std::to_string(used.back()) +
                         "; with one seed the numbers may differ";
        }
        return Reproduce::NoteLine(Reproduce::Command(session, analysis, settings, seed), remark);
    });
    // The guard ends the note on every way out, including an exception from analysis.run, and
    // swallows exceptions of its own.
    struct EndNote {
        Report& report;
        ~EndNote() {
            try {
                report.EndNoteUnderHeading();
            } catch (...) {
                // The command's own error is the one to report; the note is only lost.
            }
        }
    } endNote{session.report};
    const bool ok = analysis.run(session, settings);
    // This call is outside the guard's try, so on a normal return an error while ending the note
    // reaches the caller.
    session.report.EndNoteUnderHeading();
    return ok;
}
