// The batch tool's command line: the whole option parser on an argument list, and the texts of
// --run (NAME:KEY=VALUE,...) and --frames on their own, with the settings checks of every
// analysis the batch tool knows.
//
// Input: the arguments, one per line (LF); at most 48 are taken. Every line is also parsed as a
// --run request and a --frames value, and the keys of a request are checked by every analysis.
//
// Checked besides the sanitizers: the parser ends with options, or with status 0 (help) or 2
// (bad usage); settings an analysis accepts describe options that read back the same when
// written out again (BURST, Sawyer's test, maximum chi-squared).
#include "FuzzCheck.h"
#include "QuietStreams.h"
#include "batch/BatchAnalyses.h"
#include "batch/BatchOptions.h"
#include "lineage/BURST.h"
#include "recombination/MaxChi.h"
#include "recombination/Sawyers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The options start as a dialog starts them (BURST's group definition is one of 1..loci there).
template <class Options>
void CheckRoundTrip(const KeyValues& keys, Options options, const char* analysis) {
    if (!ApplySettingKeys(keys, options).empty())
        return;
    Options again;
    const std::string problem = ApplySettingKeys(SettingKeysFor(options), again);
    FUZZ_CHECK(problem.empty(),
               std::string(analysis) + " settings written out read back: " + problem);
    FUZZ_CHECK(again == options, std::string(analysis) + " settings read back the same");
}

void CheckRequest(const std::string& line) {
    if (const auto request = RunRequest::Parse(line)) {
        FUZZ_CHECK(!request->name.empty(), "a request names an analysis");
        CheckBatchRequest(*request);
        for (const Analysis& analysis : BatchAnalysisTable())
            if (analysis.validate)
                analysis.validate(request->keys);
        BURST::BurstOptions burst;
        burst.groupDefinition = BURST::StartingGroupDefinition(7);
        CheckRoundTrip(request->keys, burst, "BURST");
        CheckRoundTrip(request->keys, Sawyers::SawyersOptions(), "Sawyer's test");
        CheckRoundTrip(request->keys, MaxChi::MaxChiOptions(), "maximum chi-squared");
    }
    if (const auto frames = FramesOption::Parse(line))
        for (const int f : frames->frames)
            FUZZ_CHECK(f >= 1 && f <= 3, "a frame of 1..3");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"tavrin-batch"};
    for (std::size_t start = 0; start <= text.size() && args.size() <= 48;) {
        const auto end = text.find('\n', start);
        args.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());

    {
        const QuietStreams quiet;
        const ParsedCommandLine parsed =
            ParseBatchCommandLine(static_cast<int>(argv.size()), argv.data());
        FUZZ_CHECK(parsed.options ? parsed.exitStatus == 0
                                  : parsed.exitStatus == 0 || parsed.exitStatus == 2,
                   "exit status " + std::to_string(parsed.exitStatus));
        if (parsed.options)
            for (const auto& run : parsed.options->runs)
                FUZZ_CHECK(CheckBatchRequest(run).empty(), "every run accepted is valid");
    }
    for (std::size_t i = 1; i < args.size(); ++i)
        CheckRequest(args[i]);
    return 0;
}
