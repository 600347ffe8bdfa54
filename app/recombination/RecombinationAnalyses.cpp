#include "recombination/RecombinationAnalyses.h"

#include "recombination/Homoplasy.h"
#include "recombination/SynNonSyn.h"

const AnalysisTable& RecombinationAnalyses() {
    static const AnalysisTable table = {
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
