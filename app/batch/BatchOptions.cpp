/*
 * Turns the batch tool's command line into BatchOptions. ParseBatchCommandLine declares the
 * options with CLI11 into local variables and parses them. It then copies into the optional fields
 * only the options that were actually given, so unset options stay empty instead of taking the
 * locals' defaults. Options with inner structure (--single-locus, --frames, --select-where, --run)
 * are split afterwards. Each --run goes through RunRequest::Parse and then CheckBatchRequest. Any
 * failure prints a message to stderr and returns status 2 with no options.
 */
#include "batch/BatchOptions.h"

#include "batch/BatchAnalyses.h"

#include <CLI/CLI.hpp>

// Splits at the first colon into a name and comma-separated KEY=VALUE items. For example,
// "mlst:reps=100,mode=fast" gives name "mlst" with (reps,100) and (mode,fast). It fails on an
// empty name, an item without '=', or an item starting with '='. A value may be empty or hold
// further '=', since only the first one splits. Repeated keys are all kept.
std::optional<RunRequest> RunRequest::Parse(const std::string& text) {
    RunRequest request;
    const auto colon = text.find(':');
    request.name = text.substr(0, colon);
    if (request.name.empty())
        return std::nullopt;
    if (colon == std::string::npos)
        return request;
    std::size_t start = colon + 1;
    // The <= lets an empty item at the very end be examined, so "name:" or a trailing comma fails
    // instead of being ignored.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto eq = item.find('=');
        if (eq == std::string::npos || eq == 0)
            return std::nullopt;
        request.keys.emplace_back(item.substr(0, eq), item.substr(eq + 1));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return request;
}

// Linear search. With a repeated key the first value wins, and nullptr means the key is absent.
// The pointer points into keys, so it lives only as long as the request.
const std::string* RunRequest::Find(const std::string& key) const {
    for (const auto& [k, v] : keys)
        if (k == key)
            return &v;
    return nullptr;
}

// Only the exact text "auto" selects detection, with no frames listed. Anything else must be
// comma-separated 1, 2 or 3. For example, "1,3,2" gives {1,3,2}, while empty text, "1,,2", "4" or
// "auto,1" fail. The count is not matched to the loci here.
std::optional<FramesOption> FramesOption::Parse(const std::string& text) {
    FramesOption option;
    if (text == "auto") {
        option.detect = true;
        return option;
    }
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item != "1" && item != "2" && item != "3")
            return std::nullopt;
        option.frames.push_back(item[0] - '0');
        if (comma == std::string::npos)
            return option;
        start = comma + 1;
    }
}

ParsedCommandLine ParseBatchCommandLine(int argc, const char* const* argv) {
    BatchOptions o;
    CLI::App app{"Tavrin batch tool: runs the workbench's commands on one data set, in order, "
                 "without a window. The report is written as ~vextout.htm in the temporary "
                 "folder: with --temp-dir it stays there; without, the run uses a folder of its "
                 "own in the system's temporary folder and removes it at the end (--report "
                 "keeps a copy)."};

    // Each option parses into a local. After parsing, an option is moved into o only when its
    // Option pointer tests true (given at least once), so "not given" stays distinct from a
    // default value.
    std::string appDir, tempDir, species, newSpecies, profiles, reportCopy, singleLocus, frames;
    // missing and align are plain strings whose defaults are read whether or not the option was
    // given.
    std::string missing = "refuse";
    std::string align = "never";
    uint64_t seed = 0;
    int maxIsolates = 0;
    bool st = false, noSt = false;
    std::vector<std::string> runs;
    std::vector<std::string> selectWhere;
    auto* optAppDir =
        app.add_option("--app-dir", appDir,
                       "Folder of StdGeneticCode.txt and the libraries (default: the folder of "
                       "this program); vext.ini is kept there too, or in ~/.config/tavrin/ "
                       "($XDG_CONFIG_HOME/tavrin/) when the folder is read-only or installed");
    auto* optTempDir =
        app.add_option("--temp-dir", tempDir,
                       "Folder for the report and temporary files, which stay there (default: a "
                       "folder of the run's own, removed at the end)");
    auto* optSeed = app.add_option("--seed", seed, "Fixed seed for every randomised series");
    auto* optSpecies = app.add_option("--species", species, "Species to select");
    auto* optProfiles =
        app.add_option("--profiles", profiles, "Tab-delimited profile table to load")
            ->check(CLI::ExistingFile);
    auto* optNewSpecies =
        app.add_option("--new-species", newSpecies,
                       "Name of a species to create with the loci of the profile table's heading "
                       "when they are those of no species (ST, then the loci, as the databases' "
                       "profile lists have them)")
            ->needs(optProfiles);
    auto* optSt = app.add_flag("--st", st, "The profile table has an ST column");
    auto* optNoSt = app.add_flag("--no-st", noSt, "The profile table has no ST column");
    // The two flags exclude each other, so includeST is set by at most one of them and stays empty
    // with neither.
    optSt->excludes(optNoSt);
    auto* optMax = app.add_option("--max-isolates", maxIsolates,
                                  "Maximum number of isolates of the profile table (2..32766)")
                       ->check(CLI::Range(2, 32766));
    app.add_option("--missing", missing,
                   "Profile table with missing alleles (empty, 0, N, -, NA, ...): refuse it "
                   "(default) or skip those isolates and load the rest")
        ->check(CLI::IsMember({"refuse", "skip"}));
    // delimiter(',') splits each value, so "a,b,c" and three separate --sequences give the same
    // list of files.
    app.add_option("--sequences", o.sequences,
                   "Allele sequence files, one per locus in locus order (comma-separated)")
        ->delimiter(',');
    app.add_option("--align", align,
                   "Alleles of other lengths than the rest of their locus: auto (align them with "
                   "MAFFT and remove the gap columns) or never (refuse the file; the default)")
        ->check(CLI::IsMember({"auto", "never"}));
    auto* optSingle = app.add_option("--single-locus", singleLocus,
                                     "Single-locus sequence file with its locus name: NAME=FILE");
    // allow_extra_args(false) makes each occurrence take one value, so several conditions need the
    // option repeated.
    app.add_option("--select-where", selectWhere,
                   "Select the isolates whose FIELD is VALUE (FIELD=VALUE; the field is ST, a "
                   "locus or a metadata column of the profile table); repeated, the isolates "
                   "matching any are selected and the others deselected")
        ->allow_extra_args(false);
    app.add_option("--select", o.select,
                   "Select only these isolates (comma-separated); without a profile table, "
                   "these sequences of the single-locus file (locus name and number: gdh2)")
        ->delimiter(',');
    app.add_option("--deselect", o.deselect,
                   "Deselect these isolates (comma-separated); without a profile table, these "
                   "sequences of the single-locus file")
        ->delimiter(',');
    auto* optFrames = app.add_option(
        "--frames", frames,
        "Reading frames: auto (detect from stop codons) or one of 1, 2, 3 per locus (F,F,...)");
    // The help text lists every analysis name from the program's table.
    app.add_option("--run", runs,
                   "Analysis to run, with KEY=VALUE settings: " + BatchAnalysisNames())
        ->take_all();
    auto* optReport = app.add_option("--report", reportCopy, "Copy the report to this file");
    std::string replay;
    auto* optReplay = app.add_option("--replay", replay,
                                     "Run again the command under each section's heading of a "
                                     "saved report, on the same files (checked first), and say "
                                     "which sections gave the same numbers")
                          ->check(CLI::ExistingFile);

    // On --help CLI11 throws a success error, and app.exit prints the help and returns 0, which
    // becomes the status. Any other parse error prints its message and becomes status 2, whatever
    // code CLI11 reports.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, app.exit(e) == 0 ? 0 : 2};
    }

    if (*optAppDir)
        o.appDir = appDir;
    if (*optTempDir)
        o.tempDir = tempDir;
    if (*optSeed)
        o.seed = seed;
    if (*optSpecies)
        o.species = species;
    if (*optProfiles)
        o.profiles = profiles;
    if (*optNewSpecies)
        o.newSpecies = newSpecies;
    if (*optSt)
        o.includeST = true;
    if (*optNoSt)
        o.includeST = false;
    if (*optMax)
        o.maxIsolates = maxIsolates;
    if (*optReport)
        o.reportCopy = reportCopy;
    if (*optReplay)
        o.replay = replay;
    // IsMember admits only refuse and skip, so anything but skip keeps the Refuse default.
    // Likewise, anything but auto leaves alignLengths false.
    if (missing == "skip")
        o.missingAlleles = LoadProfiles::MissingAllelePolicy::Skip;
    o.alignLengths = align == "auto";
    if (*optSingle) {
        // Splits at the first '=': "gdh=gdh.fas" gives ("gdh", "gdh.fas"). The file may contain
        // '=', the name may not. An empty name is not refused here.
        const auto eq = singleLocus.find('=');
        if (eq == std::string::npos) {
            std::cerr << "--single-locus " << singleLocus << ": expected NAME=FILE" << std::endl;
            return {std::nullopt, 2};
        }
        o.singleLocus.emplace(singleLocus.substr(0, eq), singleLocus.substr(eq + 1));
    }
    if (*optFrames) {
        o.frames = FramesOption::Parse(frames);
        if (!o.frames) {
            std::cerr << "--frames " << frames << ": expected auto or F,F,... with F = 1, 2 or 3"
                      << std::endl;
            return {std::nullopt, 2};
        }
    }
    for (const auto& text : selectWhere) {
        const auto eq = text.find('=');
        // Unlike --single-locus, an empty field ("=ST1") is refused here, while an empty value is
        // allowed.
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "--select-where " << text << ": expected FIELD=VALUE" << std::endl;
            return {std::nullopt, 2};
        }
        o.selectWhere.push_back({text.substr(0, eq), text.substr(eq + 1)});
    }
    // Each --run is checked against the program's full table, because o.analyses is still null
    // here. Requests are handled in command-line order, and the first bad one ends the parse with
    // status 2 after its message.
    for (const auto& text : runs) {
        auto request = RunRequest::Parse(text);
        if (!request) {
            std::cerr << "--run " << text << ": expected NAME or NAME:KEY=VALUE,KEY=VALUE"
                      << std::endl;
            return {std::nullopt, 2};
        }
        if (const std::string problem = CheckBatchRequest(*request); !problem.empty()) {
            std::cerr << "--run " << text << ": " << problem << std::endl;
            return {std::nullopt, 2};
        }
        // Accepted requests keep their command-line order, which the runner follows when it runs
        // them.
        o.runs.push_back(std::move(*request));
    }
    return {std::move(o), 0};
}
