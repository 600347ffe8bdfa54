/*
 * Builds, once, the table of the five data-summary analyses that the menus and the batch tool
 * share. Each row ties a batch name and a qualified name to an entry in the Data Summary submenu,
 * the data that must be loaded before it may run, and a run function. The run functions ignore
 * their key-value settings. The two frequency tables always report success, while the
 * polymorphism, codon usage and GC rows pass on what their functions return.
 */
#include "summary/SummaryAnalyses.h"

#include "summary/CodonUsage.h"
#include "summary/Summary.h"

namespace {

// Every row names this submenu as its parent; the main window looks it up by this object name and
// throws when it has no such menu.
constexpr const char* kMenu = "mnuAnalysisSummary";

} // namespace

const AnalysisTable& SummaryAnalyses() {
    // A function-local static, built on the first call and the same object on every later one, so
    // callers may keep pointers to its rows.
    static const AnalysisTable table = {
        {.batchName = "allele-freq",
         .qualifiedName = "Summary.AlleleFreq",
         .menu = {kMenu, "mnuAnalysisAlleleFreq", "&Allele Frequencies", 10},
         .needs = {.profiles = true},
         .run =
             [](Session& s, const KeyValues&) {
                 // The allele frequency table needs only a profile table, not a selection, unlike
                 // the rows below.
                 Summary::AlleleFreq(s);
                 return true;
             }},
        {.batchName = "profile-freq",
         .qualifiedName = "Summary.ProfileFreq",
         .menu = {kMenu, "mnuAnalysisProfileFreq", "&Profile Frequencies", 20},
         .needs = {.profiles = true, .selectedIsolates = true},
         .run =
             [](Session& s, const KeyValues&) {
                 Summary::ProfileFreq(s);
                 return true;
             }},
        {.batchName = "polymorphism",
         .qualifiedName = "Summary.Polymorph",
         .menu = {kMenu, "mnuAnalysisPolymorphism", "Poly&morphism Frequencies", 30},
         .needs = {.profiles = true, .sequences = true, .selectedIsolates = true},
         .run = [](Session& s, const KeyValues&) { return Summary::Polymorph(s); }},
        {.batchName = "codon-usage",
         .qualifiedName = "CodonUsage.CodonFreq",
         .menu = {kMenu, "mnuAnalysisCodonFrequencies", "&Codon Usage", 40},
         .needs = {.profiles = true, .sequences = true, .selectedIsolates = true},
         .run = [](Session& s, const KeyValues&) { return CodonUsage::CodonUsageAnalysis(s); }},
        {.batchName = "gc",
         .qualifiedName = "Summary.GC",
         .menu = {kMenu, "mnuAnalysisGC", "&GC content", 50},
         .needs = {.profiles = true, .sequences = true, .selectedIsolates = true},
         .run = [](Session& s, const KeyValues&) { return Summary::GC(s); }},
    };
    return table;
}
