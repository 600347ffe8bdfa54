/*
 * Runs the homoplasy test's second pass over loci picked from the first pass's results and writes
 * one report section per locus. For each chosen locus a tree search gives the true homoplasies of
 * the real matrix, a simulation gives the homoplasies expected without recombination, and repeated
 * searches on shuffled copies of the matrix give a mean. The probability and the homoplasy ratio
 * come from these. The random generator is reseeded once for every locus, chosen or not, so each
 * locus is preceded by the same number of reseeds whichever loci are chosen. Status text, progress
 * and Yield calls keep the Frontend updated during the long searches.
 */
#include "core/Html.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "recombination/ExphMod.h"
#include "recombination/Homoplasy.h"

namespace Homoplasy {

const char* const kDurationNotice =
    "Now that the number of informative sites has been calculated for each locus in the dataset, "
    "you may now determine the observed number of homoplasies compared with the number expected "
    "if no recombination has occurred.  This takes about a second for a locus of a hundred "
    "alleles, and up to a minute for a locus of a thousand alleles or more.";

namespace {

ExphMod::CharacterMatrix Fillar(const LocusSites& locus) {
    return {locus.alleles, locus.informative, locus.info};
}

// The tree search with the status bar's progress: window events at the start of each
// iteration, the iteration number after it.
long Search(Session& session, const ExphMod::CharacterMatrix& leaves) {
    Frontend& ui = session.ui;
    // The bar counts up to kIterations through the progress callback and is put back to 0 after
    // the search.
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ExphMod::kIterations);
    const long best = ExphMod::Tree(leaves, session.random, ExphMod::kIterations,
                                    {[&ui] { ui.Yield(); }, [&ui](int i) { ui.SetProgress(i); }});
    ui.SetProgress(0);
    return best;
}

// The locus' section; returns its anchor.
std::string Exph(Session& session, const LocusSites& locus, long se) {
    Report& report = session.report;
    Frontend& ui = session.ui;
    // This reseed comes before any early return, so a locus too small for Se still uses up its
    // reseed.
    session.ReseedRandom();
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h4><i>" + HtmlEscape(locus.name) + "</i></h4>", anchor);
    // Here the section ends early, with only Se and the refusal written.
    if (se < locus.variable) {
        // No simulation could hit more distinct sites than there are.
        report.AddHTML("Value of Se assumed: " + PlainDecimal(se) + "<br>");
        report.AddHTML("Se is smaller than the number of variable sites (" +
                       PlainDecimal(locus.variable) +
                       "): the expected homoplasies cannot be simulated, so this locus is not "
                       "analysed.  Choose a larger value of Se.<p>");
        report.UpdateWeb(anchor);
        return anchor;
    }
    const ExphMod::CharacterMatrix pristine = Fillar(locus);

    ui.SetStatus("Determining number of true homoplasies ...");
    // The search's best value minus the locus' informative sites gives the true homoplasies.
    const long trueHomoplasies = Search(session, pristine) - locus.informative;
    report.AddHTML("Value of Se assumed: " + PlainDecimal(se) + "<br>");
    report.AddHTML("True homoplasies: " + PlainDecimal(trueHomoplasies));

    // ph runs kSimulations trials; expected is their expectation, and cases is how many of them
    // have more expected than true homoplasies.
    const ExphMod::Expectation expectation =
        ExphMod::ph(se, locus.variable, trueHomoplasies, session.random, ExphMod::kSimulations,
                    [&ui] { ui.Yield(); });
    const float expected = expectation.expected;
    report.AddHTML("<br>Expected homoplasies if clonal: " + FormatNumber(expected, "0.0"));

    long shuffledSum = 0;
    report.AddHTML("<p>Homoplasies in 10 shuffled matrices:<br>");
    report.UpdateWeb(anchor);
    for (int t = 1; t <= ExphMod::kShuffledMatrices; ++t) {
        ui.SetStatus("Determining homoplasies in shuffled matrix " + std::to_string(t) + " ...");
        // Every shuffle starts from the pristine matrix, so shuffles don't build on each other.
        const ExphMod::CharacterMatrix shuffled = ExphMod::Fillsh(pristine, session.random);
        const long homoplasies = Search(session, shuffled) - locus.informative;
        shuffledSum += homoplasies;
        report.AddHTML(PlainDecimal(homoplasies) + " &nbsp;");
        // The page is refreshed after each shuffled result, so each count shows up as it is found.
        report.UpdateWeb(anchor);
    }
    // The sum is divided in double and then narrowed, e.g. a sum of 47 over 10 matrices gives 4.7.
    const float mean =
        static_cast<float>(static_cast<double>(shuffledSum) / ExphMod::kShuffledMatrices);
    report.AddHTML("<p>Mean number of homoplasies (10 trials) in a MPT of a matrix obtained by "
                   "shuffling real matrix: " +
                   FormatNumber(mean, "0.0"));
    report.UpdateWeb(anchor);

    report.AddHTML(
        "<br>" + PlainDecimal(expectation.cases) +
        " case(s) of (expected homoplasies > true homoplasies) out of 1000 trials<br>"
        "P(exph >= trueh) = " +
        FormatNumber(static_cast<double>(expectation.cases) / ExphMod::kSimulations, "0.000"));
    report.AddHTML("<br>Homoplasy ratio (trueh-exph)/(meansh-exph) = " +
                   HomoplasyRatio(trueHomoplasies, expected, mean));
    report.UpdateWeb(anchor);
    ui.SetStatus("");
    return anchor;
}

} // namespace

// Example: true 8, expected 2.0 and mean 14.0 give (8 - 2) / (14 - 2) = 0.5, written "0.500". When
// the mean equals the expected value, an explanation is returned instead of dividing by zero.
std::string HomoplasyRatio(long trueHomoplasies, float expected, float mean) {
    const double denominator = static_cast<double>(mean) - static_cast<double>(expected);
    if (denominator == 0.0)
        return "not defined (the mean of the shuffled matrices equals the expected homoplasies)";
    return FormatNumber((static_cast<double>(trueHomoplasies) - expected) / denominator, "0.000");
}

bool SecondPass(Session& session, const FirstPassResult& first, const HomoplasyOptions& options) {
    std::vector<bool> chosen(first.loci.size(), false);
    // Without a loci option, the choices come from the first pass's check boxes.
    if (!options.loci) {
        chosen = CheckBoxes(first);
    } else {
        // Names are matched with letter case ignored, and a name that matches several loci marks
        // them all. An unknown name shows a message and stops before anything is written to the
        // report.
        for (const auto& name : *options.loci) {
            bool found = false;
            for (std::size_t l = 0; l < first.loci.size(); ++l)
                if (SameText(first.loci[l].name, name)) {
                    chosen[l] = true;
                    found = true;
                }
            if (!found) {
                session.ui.ShowMessage(Messages::UnknownLocus(name));
                return false;
            }
        }
    }
    // CheckSelections: one message, then every locus under the limit is left out.
    bool refused = false;
    // Loci with too few informative sites are dropped, and one message is shown for all of them.
    for (std::size_t l = 0; l < first.loci.size(); ++l)
        if (chosen[l] && !Eligible(first.loci[l])) {
            chosen[l] = false;
            refused = true;
        }
    if (refused)
        session.ui.ShowMessage(Messages::NotEnoughInformativeSites());

    // BeginExph
    Report& report = session.report;
    report.AddHTML("<b>Second Pass</b> determines the observed number of homoplasies in a "
                   "maximum-parsimony tree (MPT) and the expected homoplasies if there was no "
                   "recombination.<p>");
    // This stays "" when no locus was chosen, and the final UpdateWeb then receives "".
    std::string lastAnchor;
    for (std::size_t l = 0; l < first.loci.size(); ++l) {
        if (!chosen[l]) {
            session.ReseedRandom();
            continue;
        }
        const LocusSites& locus = first.loci[l];
        // Se comes from the slider value in hundredths and the locus' sites, through
        // EffectiveSites.
        lastAnchor = Exph(session, locus, EffectiveSites(options.sliderValue, locus.sites));
    }
    report.AddHTML("<hr>");
    // The view stays at the last locus written.
    report.UpdateWeb(lastAnchor);
    session.ui.Log("Homplasy Test performed.");
    return true;
}

} // namespace Homoplasy
