#pragma once

#include "core/Analysis.h"
#include "input/LoadProfiles.h"
#include "input/Selection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One "--run NAME:KEY=VALUE,KEY=VALUE" of the command line.
struct RunRequest {
    std::string name;
    KeyValues keys;

    static std::optional<RunRequest> Parse(const std::string& text);
    const std::string* Find(const std::string& key) const;
};

// "--frames": detect the reading frames from stop codons, or take them as given (one per locus).
struct FramesOption {
    bool detect = false;
    std::vector<int> frames;

    static std::optional<FramesOption> Parse(const std::string& text);
};

// Everything the command line asks for, in the order the batch tool applies it.
struct BatchOptions {
    std::optional<std::string> appDir;
    std::optional<std::string> tempDir;
    std::optional<uint64_t> seed;
    std::optional<std::string> species;
    std::optional<std::string> profiles;
    // --new-species: the name of the species made for a profile table whose heading names loci
    // of no species (without it such a table is refused).
    std::optional<std::string> newSpecies;
    std::optional<bool> includeST;
    std::optional<int> maxIsolates;
    // --missing: a profile table whose only problems are missing alleles is refused as any
    // invalid table (the default), or loaded without those isolates.
    LoadProfiles::MissingAllelePolicy missingAlleles = LoadProfiles::MissingAllelePolicy::Refuse;
    std::vector<std::string> sequences;
    // "--align auto": alleles of other lengths are aligned with MAFFT instead of refused.
    bool alignLengths = false;
    std::optional<std::pair<std::string, std::string>> singleLocus; // locus name, file
    // --select-where FIELD=VALUE, repeated: the isolates matching any are selected, the others
    // deselected (before --select and --deselect).
    std::vector<Selection::FieldCondition> selectWhere;
    std::vector<std::string> select;
    std::vector<std::string> deselect;
    std::optional<FramesOption> frames;
    std::vector<RunRequest> runs;
    std::optional<std::string> reportCopy;
    // --replay REPORT: run the commands a saved report's sections carry instead (batch/Replay.h).
    std::optional<std::string> replay;
    // The analyses --run names; nullptr: every analysis of the program. Tests add their own.
    const AnalysisTable* analyses = nullptr;
};

// Parses the command line. On --help, or on bad usage (the message printed), returns the exit
// status to end with instead of options.
struct ParsedCommandLine {
    std::optional<BatchOptions> options;
    int exitStatus = 0;
};
ParsedCommandLine ParseBatchCommandLine(int argc, const char* const* argv);
