#include "summary/SummaryAnalyses.h"

#include "summary/CodonUsage.h"
#include "summary/Summary.h"

const AnalysisTable& SummaryAnalyses() {
    static const AnalysisTable table = {
        {Command::AlleleFrequencies,
         "allele-freq",
         "Summary.AlleleFreq",
         {},
         [](Session& s, const KeyValues&) {
             Summary::AlleleFreq(s);
             return true;
         }},
        {Command::ProfileFrequencies,
         "profile-freq",
         "Summary.ProfileFreq",
         {},
         [](Session& s, const KeyValues&) {
             Summary::ProfileFreq(s);
             return true;
         }},
        {Command::PolymorphismFrequencies,
         "polymorphism",
         "Summary.Polymorph",
         {},
         [](Session& s, const KeyValues&) { return Summary::Polymorph(s); }},
        {Command::CodonUsage,
         "codon-usage",
         "CodonUsage.CodonFreq",
         {},
         [](Session& s, const KeyValues&) { return CodonUsage::CodonUsageAnalysis(s); }},
        {Command::GcContent,
         "gc",
         "Summary.GC",
         {},
         [](Session& s, const KeyValues&) { return Summary::GC(s); }},
    };
    return table;
}
