/*
 * Computes r̄d, an I_A from the loci's variances, and a permutation P for the selected isolates
 * and, when asked, for one isolate per ST, then writes them as a report table. Alleles are first
 * renumbered per locus, starting from 0 (DenseColumns). With that, pairs sharing an allele at one
 * locus are counted with a plain array, and pairs sharing alleles at two loci with
 * SameBothCounter's small hash. CountPairs turns these counts into per-locus and both-loci
 * differences by inclusion and exclusion, and VariancesOf derives the variances both statistics
 * use. PermutationTest runs blocks of 50 trials in asynchronous tasks, each trial with its own
 * SplitMix64 generator. Run takes the session's latest seed and turns a stop request into
 * CommandStopped.
 */
#include "lineage/IaSignificance.h"

#include "core/Html.h"
#include "core/NumberFormat.h"
#include "core/ReportTable.h"
#include "core/Session.h"
#include "core/SettingKeys.h"
#include "core/Workspace.h"
#include "lineage/SelectedProfiles.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace IaSignificance {

namespace {

// The alleles of each locus renumbered 0..count-1, one column per locus, and the counts.
struct Columns {
    // column[l][m - 1] is the renumbered allele of the m-th isolate at locus l.
    std::vector<std::vector<uint32_t>> column;
    // alleles[l] is how many distinct alleles locus l has: the bound of its renumbered values, and
    // the multiplier for two-locus keys.
    std::vector<uint64_t> alleles;
};

Columns DenseColumns(const SelectedProfiles& profiles) {
    Columns c;
    const int n = profiles.Size();
    for (int l = 0; l < profiles.numLoci; ++l) {
        std::unordered_map<int16_t, uint32_t> dense;
        std::vector<uint32_t> column(static_cast<std::size_t>(n));
        for (int m = 1; m <= n; ++m) {
            const auto [it, added] =
                dense.emplace(profiles.Row(m)[l], static_cast<uint32_t>(dense.size()));
            column[static_cast<std::size_t>(m - 1)] = it->second;
        }
        c.alleles.push_back(dense.size());
        c.column.push_back(std::move(column));
    }
    return c;
}

// Pairs of isolates that carry the same allele at both of two loci, counted with a small open
// hash of the allele pairs (it stays in the processor's cache, where a table of every pair of
// alleles would not), cleared by generation instead of by writing it all.
class SameBothCounter {
public:
    // The size is the smallest power of two that is at least 16 and at least twice the isolates.
    // The table is then never over half full, since one call adds at most one key per isolate, and
    // probing always reaches a free slot. With 100 isolates it has 256 slots.
    explicit SameBothCounter(std::size_t isolates) {
        std::size_t size = 16;
        while (size < 2 * isolates)
            size *= 2;
        // The table size is a power of two, so masking with m_mask takes the slot number modulo
        // the size.
        m_mask = size - 1;
        m_keys.resize(size);
        m_counts.resize(size);
        m_generation.resize(size, 0);
    }

    // Counts the pairs of positions m that hold the same (x[m], y[m]). The key x * yCount + y is
    // unique because y < yCount: with yCount 3, (1, 2) becomes 5. Raising m_current makes every
    // slot from earlier calls read as empty, without clearing the arrays.
    int64_t Count(const std::vector<uint32_t>& x, const std::vector<uint32_t>& y, uint64_t yCount) {
        ++m_current;
        int64_t pairs = 0;
        for (std::size_t m = 0; m < x.size(); ++m) {
            const uint64_t key = x[m] * yCount + y[m];
            // The multiplication spreads nearby keys apart, and the shift keeps the upper part of
            // the product, which depends on more bits of the key.
            std::size_t slot =
                static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & m_mask;
            // Linear probing: moves on until it reaches a slot not used in this call or the slot
            // already holding this key.
            while (m_generation[slot] == m_current && m_keys[slot] != key)
                slot = (slot + 1) & m_mask;
            if (m_generation[slot] != m_current) {
                m_generation[slot] = m_current;
                m_keys[slot] = key;
                m_counts[slot] = 0;
            }
            // Each isolate adds how many earlier isolates had its key, so x isolates with one key
            // add 0 + 1 + ... + (x - 1) = x (x - 1) / 2.
            pairs += m_counts[slot]++;
        }
        return pairs;
    }

private:
    std::size_t m_mask = 0;
    std::vector<uint64_t> m_keys;
    std::vector<uint32_t> m_counts;
    std::vector<uint32_t> m_generation;
    // The first Count raises it to 1 before any lookup, so the zero-filled m_generation marks
    // every slot as empty.
    uint32_t m_current = 0;
};

// Sums over each pair of loci with l < k the pairs of isolates that are equal at both. Each Count
// starts a new generation, so one counter serves every pair of loci.
int64_t SameBothSum(const Columns& c, SameBothCounter& counter) {
    int64_t sum = 0;
    for (std::size_t l = 0; l < c.column.size(); ++l)
        for (std::size_t k = l + 1; k < c.column.size(); ++k)
            sum += counter.Count(c.column[l], c.column[k], c.alleles[k]);
    return sum;
}

// Uses the same running count as SameBothCounter, on a plain array, because the renumbered alleles
// are below alleles: the column 0, 1, 0, 0 gives 0 + 0 + 1 + 2 = 3.
int64_t SamePairs(const std::vector<uint32_t>& column, uint64_t alleles) {
    std::vector<int64_t> count(alleles, 0);
    int64_t pairs = 0;
    for (const uint32_t a : column)
        pairs += count[a]++;
    return pairs;
}

// SplitMix64, one generator per trial.
struct TrialRandom {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0..n-1 (the bias of the remainder is below n / 2^64: none that shows).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

// Trials first..last-1: how many reach the observed sum.
long CountTrials(const Columns& observed, int64_t observedSum, uint64_t seed, long first,
                 long last) {
    // The copy gives each task columns of its own to shuffle. Column 0 is never shuffled. Each
    // other column is refilled from observed before its shuffle, so no trial starts from the
    // previous trial's order.
    Columns shuffled = observed;
    SameBothCounter counter(observed.column.empty() ? 0 : observed.column.front().size());
    long atLeast = 0;
    for (long t = first; t < last; ++t) {
        // t + 1 keeps trial 0 from using the seed itself. The state depends only on seed and t, so
        // the count does not depend on how the trials are split into blocks.
        TrialRandom random{seed ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(t + 1))};
        // The first locus stays: shuffling every locus but one gives every arrangement of the
        // loci against each other as often as shuffling all.
        for (std::size_t l = 1; l < shuffled.column.size(); ++l) {
            auto& column = shuffled.column[l];
            column = observed.column[l];
            // Fisher-Yates: position i - 1 is swapped with a uniform index in 0..i-1, so every
            // order of the column is equally likely.
            for (std::size_t i = column.size(); i > 1; --i)
                std::swap(column[i - 1], column[random.Below(i)]);
        }
        // More pairs sharing both alleles means more pairs differing at both (inclusion and
        // exclusion, the loci's counts fixed): a larger Vo.
        if (SameBothSum(shuffled, counter) >= observedSum)
            ++atLeast;
    }
    return atLeast;
}

// Sample variance from a value's sum and sum of squares over p pairs: (sum of squares - sum
// squared / p) / (p - 1). It needs p of at least 2.
double Variance(int64_t sum, int64_t sumSquares, int64_t pairs) {
    const auto p = static_cast<double>(pairs);
    return (static_cast<double>(sumSquares) -
            static_cast<double>(sum) * static_cast<double>(sum) / p) /
           (p - 1.0);
}

} // namespace

// A locus's differing pairs are all pairs minus those sharing its allele. Pairs differing at both
// l and k are pairs - same[l] - same[k] + sameBoth: with 4 isolates (6 pairs), 3 sharing at l, 2
// at k and 1 at both, that gives 6 - 3 - 2 + 1 = 2.
PairCounts CountPairs(const SelectedProfiles& profiles) {
    const Columns c = DenseColumns(profiles);
    const auto n = static_cast<int64_t>(profiles.Size());
    PairCounts counts;
    // Computed in 64 bits. Zero or one isolate gives 0 pairs.
    counts.pairs = n * (n - 1) / 2;
    std::vector<int64_t> same;
    for (std::size_t l = 0; l < c.column.size(); ++l) {
        same.push_back(SamePairs(c.column[l], c.alleles[l]));
        counts.differ.push_back(counts.pairs - same.back());
    }
    SameBothCounter counter(static_cast<std::size_t>(n));
    for (std::size_t l = 0; l < c.column.size(); ++l)
        for (std::size_t k = l + 1; k < c.column.size(); ++k)
            counts.differBoth += counts.pairs - same[l] - same[k] +
                                 counter.Count(c.column[l], c.column[k], c.alleles[k]);
    return counts;
}

namespace {

struct Variances {
    double vo = 0;
    std::vector<double> loci;
};

Variances VariancesOf(const PairCounts& c) {
    Variances v;
    const int64_t sumD = std::accumulate(c.differ.begin(), c.differ.end(), int64_t{0});
    // A pair's distance is the sum of its 0/1 differences over the loci, so the sum of d squared
    // is the sum of d plus twice the pairs differing at both of two loci. A single locus's
    // difference squares to itself, hence Variance(d, d, pairs) per locus.
    v.vo = Variance(sumD, sumD + 2 * c.differBoth, c.pairs);
    for (const int64_t d : c.differ)
        v.loci.push_back(Variance(d, d, c.pairs));
    return v;
}

} // namespace

std::optional<double> RBarD(const PairCounts& counts) {
    // With two isolates there is one pair, and Variance would divide by p - 1 = 0.
    if (counts.pairs < 2)
        return std::nullopt;
    const Variances v = VariancesOf(counts);
    double sum = 0;
    double cross = 0;
    for (std::size_t l = 0; l < v.loci.size(); ++l) {
        sum += v.loci[l];
        for (std::size_t k = l + 1; k < v.loci.size(); ++k)
            cross += std::sqrt(v.loci[l] * v.loci[k]);
    }
    // cross is 0 with fewer than two loci, or when every pair of loci includes a locus of zero
    // variance.
    if (cross <= 0)
        return std::nullopt;
    return (v.vo - sum) / (2.0 * cross);
}

std::optional<double> IndexFromLoci(const PairCounts& counts) {
    if (counts.pairs < 2)
        return std::nullopt;
    const Variances v = VariancesOf(counts);
    const double sum = std::accumulate(v.loci.begin(), v.loci.end(), 0.0);
    // The sum is 0 when no locus varies among the isolates.
    if (sum <= 0)
        return std::nullopt;
    return v.vo / sum - 1.0;
}

std::optional<Permutation> PermutationTest(const SelectedProfiles& profiles, long trials,
                                           uint64_t seed,
                                           const std::function<bool()>& stopRequested) {
    const Columns observed = DenseColumns(profiles);
    SameBothCounter counter(static_cast<std::size_t>(profiles.Size()));
    const int64_t observedSum = SameBothSum(observed, counter);
    Permutation result;
    result.trials = trials;
    // Blocks of trials on every core, the stop polled between blocks on this thread.
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    constexpr long kBlock = 50;
    // Each pass starts up to cores tasks of kBlock trials and waits for all of them before polling
    // again: with 8 cores and 1000 trials, the passes cover 400, 400 and 200 trials.
    for (long start = 0; start < trials;) {
        if (stopRequested && stopRequested())
            return std::nullopt;
        std::vector<std::future<long>> running;
        for (long c = 0; c < cores && start < trials; ++c, start += kBlock) {
            const long end = std::min(trials, start + kBlock);
            // observed is passed by reference; every future in running is waited on within the
            // same pass, so no task outlives it.
            running.push_back(std::async(std::launch::async, CountTrials, std::cref(observed),
                                         observedSum, seed, start, end));
        }
        for (auto& r : running)
            result.atLeast += r.get();
    }
    return result;
}

// Keeps the first isolate of each ST in the order of profiles and copies its numLoci alleles into
// kept.
SelectedProfiles CloneCorrected(const SelectedProfiles& profiles, const Workspace& ws) {
    if (!ws.IncludeST)
        return profiles;
    SelectedProfiles kept;
    kept.numLoci = profiles.numLoci;
    std::unordered_set<int> seen;
    for (int m = 1; m <= profiles.Size(); ++m) {
        const int strain = profiles.strains[static_cast<std::size_t>(m - 1)];
        // insert fails for an ST already kept, and the isolate is skipped.
        if (!seen.insert(ws.StrainST(strain)).second)
            continue;
        kept.strains.push_back(strain);
        kept.alleles.insert(kept.alleles.end(), profiles.Row(m),
                            profiles.Row(m) + profiles.numLoci);
    }
    return kept;
}

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"trials", "clone-correct"};
    return keys;
}

// Returns at the first unknown key or rejected value; keys read before it are already in options.
// trials may be 0, which leaves out the test.
std::string ApplySettingKeys(const KeyValues& keys, Options& options) {
    for (const auto& [name, value] : keys) {
        std::string problem;
        if (name == "trials")
            problem = SettingValue::ReadWholeNumber(name, value, 0, 1000000, options.trials);
        else if (name == "clone-correct")
            problem = SettingValue::ReadFlag(name, value, options.cloneCorrect);
        else
            problem = SettingValue::Unknown(name);
        if (!problem.empty())
            return problem;
    }
    return "";
}

namespace {

std::string Decimal(const std::optional<double>& value) {
    return value ? FormatNumber(*value, "0.0000") : std::string("not defined");
}

struct Column {
    std::string heading;
    int isolates = 0;
    PairCounts counts;
    std::optional<Permutation> permutation;
};

} // namespace

bool Run(Session& session, const Options& options) {
    Workspace& ws = session.ws;
    Frontend& ui = session.ui;
    const SelectedProfiles all = SelectProfiles(ws);
    // Fewer than three isolates add no section, yet still count as success.
    if (all.Size() < 3)
        return true;
    // A randomised series like the others: its seed is recorded for the section's reproduce line
    // and printed, also when the clock chose it, so that the section can be drawn again exactly.
    // The caller may have seeded it before the classic section, whose reproduce line is written
    // when that section is shown.
    if (session.seedsUsed.empty())
        session.ReseedRandom();
    // The latest seed, whether drawn just above or by the caller, so the printed seed is the one
    // the trials use.
    const uint64_t seed = session.seedsUsed.back();
    // Turns the CommandStopped that ui.Yield throws into true, for PermutationTest to poll between
    // passes.
    const auto stop = [&ui] {
        try {
            ui.Yield();
            return false;
        } catch (const CommandStopped&) {
            return true;
        }
    };
    std::vector<std::pair<std::string, SelectedProfiles>> sets = {{"All isolates", all}};
    if (options.cloneCorrect && ws.IncludeST)
        sets.push_back({"One isolate per ST", CloneCorrected(all, ws)});
    std::vector<Column> columns;
    ui.SetStatus("Index of association: permutation test ...");
    for (const auto& [heading, profiles] : sets) {
        Column c{heading, profiles.Size(), CountPairs(profiles), std::nullopt};
        // A list of one isolate per ST already (a database's profile list) is its own clone
        // correction: the same numbers, without running the trials twice.
        if (!columns.empty() && profiles.Size() == columns.front().isolates) {
            c.permutation = columns.front().permutation;
        } else if (options.trials > 0 && profiles.Size() >= 3) {
            c.permutation = PermutationTest(profiles, options.trials, seed, stop);
            // An empty result here means the stop was requested, so the command's stop signal is
            // raised again.
            if (!c.permutation)
                throw CommandStopped();
        }
        columns.push_back(std::move(c));
    }

    Report& report = session.report;
    const std::string anchor = report.NewAnchor();
    report.AddHTML("<h3>Index of Association: standardised index and permutation test</h3>",
                   anchor);
    report.AddHTML(Report::StrainsSelectedHeading(ws));
    ReportTable::Writer table(report);
    std::vector<std::string> row = {ReportTable::HeadingCell("")};
    for (const auto& c : columns)
        row.push_back(ReportTable::HeadingCell(HtmlEscape(c.heading)));
    table.AddRow(row);
    // cell turns a Column into its text. Each row has a heading cell, then one cell per column in
    // the order of sets.
    const auto addRow = [&](const std::string& name, const auto& cell) {
        std::vector<std::string> cells = {ReportTable::HeadingCell(name)};
        for (const auto& c : columns)
            cells.push_back(ReportTable::Cell(cell(c)));
        table.AddRow(cells);
    };
    addRow("Isolates", [](const Column& c) { return std::to_string(c.isolates); });
    addRow("I<sub>A</sub> (V<sub>o</sub> / sum of the loci's variances - 1)",
           [](const Column& c) { return Decimal(IndexFromLoci(c.counts)); });
    addRow("r&#772;<sub>d</sub>", [](const Column& c) { return Decimal(RBarD(c.counts)); });
    if (options.trials > 0)
        addRow("P (I<sub>A</sub> and r&#772;<sub>d</sub>)", [](const Column& c) {
            if (!c.permutation)
                return std::string("-");
            return "P = " + FormatNumber(c.permutation->P(), "0.0000") + " (" +
                   std::to_string(c.permutation->trials) + " trials)";
        });
    table.Close();
    if (options.trials > 0)
        report.AddHTML("<p>Alleles shuffled among the isolates within each locus; P = (trials "
                       "with a statistic at least the observed one + 1) / (trials + 1). Seed " +
                       std::to_string(seed) + ".</p>");
    report.AddHTML("<hr>");
    report.UpdateWeb(anchor);
    ui.Log("Index of Association permutation test performed (" + std::to_string(all.Size()) +
           " isolates, " + std::to_string(options.trials) + " trials).");
    return true;
}

} // namespace IaSignificance
