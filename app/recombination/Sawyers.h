#pragma once

#include "core/Frontend.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Session;
struct Workspace;

// Sawyer's runs test for gene conversion inside each locus: the fragments over which pairs of
// alleles agree, counted over the silent polymorphic sites (condensed) or over every position
// between two silent differences (uncondensed), against the same statistics of copies in which
// silent sites were shuffled within their degeneracy class.
namespace Sawyers {

// The choices of the test's dialog.
struct SawyersOptions {
    // The loci to test, by name (letter case ignored); they are tested in locus order. Nothing:
    // every locus, as the dialog starts. An empty list, like neither kind of fragments, is
    // refused with a message.
    std::optional<std::vector<std::string>> loci;
    // The dialog offers 1000, 5000 and 10000; any number from 1 runs.
    int trials = 10000;
    bool condensed = true;
    bool uncondensed = true;

    bool operator==(const SawyersOptions&) const = default;
};

// What the command does before its dialog opens: every profile allele must have a sequence, some
// isolate must be selected ("No strains selected!"), the reading-frame warning, then the genetic
// code, the stored reading frames and the allele counts of the selection. False when refused.
bool PrepareSawyers(Session& session);

// The dialog's Proceed, on prepared data: the test and its report section. Nothing is done when
// neither fragment kind is chosen. False (after the message) when the options name a locus the
// species does not have. The generator is reseeded (Session::ReseedRandom) for every series, all
// of them before the first trial; the loci's series then run on the machine's cores, while every
// call to the Frontend stays on the calling thread in the order of a run one locus after another.
// A Yield that throws ends the run once the other threads have stopped.
bool PerformSawyersTest(Session& session, const SawyersOptions& options);

// The command without its dialog: PrepareSawyers, then PerformSawyersTest.
bool RunSawyersTest(Session& session, const SawyersOptions& options);

// The message the options get against the loaded data, if any: a locus name the species lacks.
std::optional<MessageBox> CheckOptions(const Workspace& ws, const SawyersOptions& options);

// The choices as KEY=VALUE texts (the batch tool's "--run sawyers:KEY=VALUE,..."):
// trials=1000|5000|10000, loci=NAME;NAME;..., condensed=0|1, uncondensed=0|1. A key left out
// keeps the dialog's initial choice.
using KeyValues = std::vector<std::pair<std::string, std::string>>;
const std::vector<std::string>& SettingKeys();
// "" when every value is well formed, otherwise what is wrong. Locus names are checked against
// the species when the test runs (CheckOptions). "loci=" with nothing names no locus, as a dialog
// with every locus box cleared.
std::string ApplySettingKeys(const KeyValues& keys, SawyersOptions& options);
// Every choice of options as KEY=VALUE texts: what the dialog hands to the run.
KeyValues SettingKeysFor(const SawyersOptions& options);
// PerformSawyersTest with the dialog's initial choices and the keys on top (the command's run
// once PrepareSawyers has succeeded). Keys that ApplySettingKeys refuses are a programming error
// here: they are checked before the run.
bool RunWithSettingKeys(Session& session, const KeyValues& keys);

} // namespace Sawyers
