#include "recombination/RecombinationAnalyses.h"

#include "recombination/Homoplasy.h"
#include "recombination/MaxChi.h"
#include "recombination/Sawyers.h"
#include "recombination/SynNonSyn.h"

const AnalysisTable& RecombinationAnalyses() {
    static const AnalysisTable table = {
        // The Sawyer's test checks its data and shows the reading-frame warning before its dialog
        // opens.
        {Command::SawyersRunsTest, "sawyers", "Sawyers.RunSawyersTest", Sawyers::SettingKeys(),
         Sawyers::RunWithSettingKeys,
         [](const KeyValues& keys) {
             Sawyers::SawyersOptions options;
             return Sawyers::ApplySettingKeys(keys, options);
         },
         Sawyers::PrepareSawyers},
        {Command::MaximumChiSquared, "maxchi", "MaxChi.RunMaxChi", MaxChi::SettingKeys(),
         MaxChi::RunWithSettingKeys,
         [](const KeyValues& keys) {
             MaxChi::MaxChiOptions options;
             return MaxChi::ApplySettingKeys(keys, options);
         }},
        // The batch form of the homoplasy test: the first pass, then the second pass on the
        // chosen loci; the menu shows the dialog between the two.
        {Command::HomoplasyTest, "homoplasy", "Homoplasy.HP", Homoplasy::SettingKeys(),
         Homoplasy::RunWithSettingKeys,
         [](const KeyValues& keys) {
             Homoplasy::HomoplasyOptions options;
             return Homoplasy::ApplySettingKeys(keys, options);
         }},
        {Command::DsDnRatio,
         "dnds",
         "SynNonSyn.dNdS",
         {},
         [](Session& s, const KeyValues&) { return SynNonSyn::dNdS(s); }},
    };
    return table;
}
