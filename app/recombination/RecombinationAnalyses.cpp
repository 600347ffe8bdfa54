#include "recombination/RecombinationAnalyses.h"

#include "recombination/Homoplasy.h"
#include "recombination/MaxChi.h"
#include "recombination/Sawyers.h"
#include "recombination/SynNonSyn.h"

namespace {

constexpr const char* kMenu = "mnuAnalysisRecombination";
constexpr DataNeeds kProfilesAndSequences = {.profiles = true, .sequences = true};

} // namespace

const AnalysisTable& RecombinationAnalyses() {
    static const AnalysisTable table = {
        // The Sawyer's test checks its data and shows the reading-frame warning before its dialog
        // opens.
        {.batchName = "sawyers",
         .qualifiedName = "Sawyers.RunSawyersTest",
         .menu = {kMenu, "mnuAnalysisRecombinationSawyers", "&Sawyer's Runs Tests", 10},
         .needs = kProfilesAndSequences,
         .keys = Sawyers::SettingKeys(),
         .run = Sawyers::RunWithSettingKeys,
         .validate =
             [](const KeyValues& keys) {
                 Sawyers::SawyersOptions options;
                 return Sawyers::ApplySettingKeys(keys, options);
             },
         .prepare = Sawyers::PrepareSawyers},
        // Compares two alleles of one locus: the sequences alone are enough.
        {.batchName = "maxchi",
         .qualifiedName = "MaxChi.RunMaxChi",
         .menu = {kMenu, "mnuAnalysisRecombinationMaxChi", "&Maximum Chi Squared", 20},
         .needs = {.sequences = true},
         .keys = MaxChi::SettingKeys(),
         .run = MaxChi::RunWithSettingKeys,
         .validate =
             [](const KeyValues& keys) {
                 MaxChi::MaxChiOptions options;
                 return MaxChi::ApplySettingKeys(keys, options);
             }},
        // The batch form of the homoplasy test: the first pass, then the second pass on the
        // chosen loci; the menu shows the dialog between the two.
        {.batchName = "homoplasy",
         .qualifiedName = "Homoplasy.HP",
         .menu = {kMenu, "mnuAnalysisRecombinationHomoplasy", "&Homoplasy Test", 30},
         .needs = kProfilesAndSequences,
         .keys = Homoplasy::SettingKeys(),
         .run = Homoplasy::RunWithSettingKeys,
         .validate =
             [](const KeyValues& keys) {
                 Homoplasy::HomoplasyOptions options;
                 return Homoplasy::ApplySettingKeys(keys, options);
             }},
        {.batchName = "dnds",
         .qualifiedName = "SynNonSyn.dNdS",
         .menu = {"mnuAnalysisSelection", "mnuAnalysisSelectionDsDn", "d&S/dN ratio", 10},
         .needs = kProfilesAndSequences,
         .run = [](Session& s, const KeyValues&) { return SynNonSyn::dNdS(s); }},
    };
    return table;
}
