/*
 * Computes a reference silent-site fragment test per locus. Arrays holds all tables. The two
 * FragArray passes fill them once: the condensed table packs only polymorphic positions of codons
 * passing SameAAatCodon into columns, and the uncondensed table keeps every position, marking
 * those same positions as silent. For every pair of present alleles, the FragStats routines split
 * the pair into fragments that close at a mismatching counted site, then sum the squared fragment
 * lengths and take the maximum. Each trial swaps sites within their degeneracy class in place and
 * never undoes the swap, so each trial starts from the previous trial's arrangement. A trial
 * counts toward sumReached or maxReached when its value reaches the observed one.
 */
#include "ReferenceSawyers.h"

#include "core/GeneticCode.h"
#include "core/Random.h"
#include "core/Workspace.h"
#include "recombination/CodonQueries.h"

#include <string>
#include <utility>

namespace ReferenceSawyers {

namespace {

using Sawyers::FragmentRecord;
using Sawyers::TopFragments;

// A 1-based table over (sequence, locus, site), zero-filled.
class Table3 {
public:
    // The data is laid out row-major over (sequence, locus, site). For example, with 2 loci and 10
    // sites, (2, 1, 3) maps to (1·2 + 0)·10 + 2 = 22.
    Table3(long sequences, long loci, long sites)
        : m_loci(loci), m_sites(sites), m_data(std::size_t(sequences * loci * sites), 0) {}
    int16_t& operator()(long k, long l, long s) {
        return m_data[std::size_t(((k - 1) * m_loci + (l - 1)) * m_sites + (s - 1))];
    }

private:
    long m_loci;
    long m_sites;
    std::vector<int16_t> m_data;
};

// A 1-based table over (locus, site), zero-filled.
template <class T> class Table2 {
public:
    Table2(long loci, long sites) : m_sites(sites), m_data(std::size_t(loci * sites), T{}) {}
    T& operator()(long l, long s) { return m_data[std::size_t((l - 1) * m_sites + (s - 1))]; }

private:
    long m_sites;
    std::vector<T> m_data;
};

// Gives the base index at 1-based position p, or 0 outside the sequence; the length scans in Run
// stop at the first 0.
int Code(const std::string& seq, long p) {
    return p >= 1 && std::size_t(p) <= seq.size() ? BaseIndex(seq[std::size_t(p - 1)]) : 0;
}

// seqs and length come from HighProfSeqNum and MaxSeqLength, which size the tables. seqAllele maps
// a compact sequence number back to its allele number. silentPositions lists the silent positions
// in order, and positionClass and isSilentSite are indexed by position.
struct Arrays {
    explicit Arrays(const Workspace& ws)
        : seqs(ws.HighProfSeqNum()), loci(ws.NumLoci), length(ws.MaxSeqLength),
          condensedSites(seqs, loci, length), siteClass(loci, length), seqAllele(seqs, loci),
          uncondensedSites(seqs, loci, length), isSilentSite(loci, length),
          silentPositions(loci, length), positionClass(loci, length) {}

    long seqs, loci, length;
    Table3 condensedSites;
    Table2<int> siteClass;
    Table2<int> seqAllele;
    Table3 uncondensedSites;
    Table2<char> isSilentSite;
    Table2<int> silentPositions;
    Table2<int> positionClass;
};

// Returns 0 when the codon's third base is missing; otherwise returns the degeneracy class of the
// codon starting at c.
int ClassOf(const Workspace& ws, const std::string& seq, long c) {
    if (Code(seq, c + 2) == 0)
        return 0;
    return Sawyers::DegenerateClass(ws.GeneticCode, Code(seq, c), Code(seq, c + 1),
                                    Code(seq, c + 2));
}

// Starts at the locus's reading frame and steps by codon. Each polymorphic position of a passing
// codon gets the next column s.
void CondensedFragArray(const Workspace& ws, Arrays& t) {
    for (int l = 1; l <= ws.NumLoci; ++l) {
        long s = 1;
        for (long c = ws.ReadingFrame(l); c <= ws.MaxSeqLength; c += 3) {
            if (!Sawyers::SameAAatCodon(ws, l, int(c)))
                continue;
            for (long k = 0; k <= 2; ++k) {
                if (!Sawyers::SitePolymorphic(ws, l, int(c + k)))
                    continue;
                // Sequences are numbered 1, 2, ... over alleles with a positive count only, so
                // sequence numbers and allele numbers can differ.
                long seq = 0;
                for (long a = 1; a <= t.seqs; ++a) {
                    if (ws.AlleleCounts(l, a) <= 0)
                        continue;
                    ++seq;
                    const std::string& allele = Sawyers::AlleleSequence(ws, l, int(a));
                    // The class of a column comes from the first present sequence only.
                    if (seq == 1 && Code(allele, c + 2) != 0)
                        t.siteClass(l, s) = ClassOf(ws, allele, c);
                    t.condensedSites(seq, l, s) = int16_t(Code(allele, c + k));
                    // seqAllele is filled only while the first column is written; a locus with no
                    // such column leaves it zero.
                    if (s == 1)
                        t.seqAllele(seq, l) = int(a);
                }
                ++s;
            }
        }
    }
}

// Every codon position from the reading frame onward gets a position p, up to MaxSeqLength. Only
// positions of passing codons that are also polymorphic enter silentPositions.
void UncondensedFragArray(const Workspace& ws, Arrays& t) {
    for (int l = 1; l <= ws.NumLoci; ++l) {
        long p = 1, k = 1;
        for (long c = ws.ReadingFrame(l); c <= ws.MaxSeqLength; c += 3)
            for (long o = 0; o <= 2 && p <= ws.MaxSeqLength; ++o) {
                long seq = 0;
                for (long a = 1; a <= t.seqs; ++a) {
                    if (ws.AlleleCounts(l, a) <= 0)
                        continue;
                    ++seq;
                    const std::string& allele = Sawyers::AlleleSequence(ws, l, int(a));
                    if (seq == 1 && Code(allele, c + 2) != 0)
                        t.positionClass(l, p) = ClassOf(ws, allele, c);
                    t.uncondensedSites(seq, l, p) = int16_t(Code(allele, c + o));
                    if (p == 1)
                        t.seqAllele(seq, l) = int(a);
                }
                if (Sawyers::SameAAatCodon(ws, l, int(c))) {
                    if (Sawyers::SitePolymorphic(ws, l, int(c + o))) {
                        t.isSilentSite(l, p) = 1;
                        t.silentPositions(l, k) = int(p);
                        ++k;
                    } else {
                        t.isSilentSite(l, p) = 0;
                    }
                }
                ++p;
            }
    }
}

// Produces a label such as "abcZ3 / abcZ7" from the allele numbers behind the two compact sequence
// numbers.
std::string PairLabel(const Workspace& ws, Arrays& t, int l, long a, long b) {
    const std::string& name = ws.LocusNames(l);
    return name + std::to_string(t.seqAllele(a, l)) + " / " + name +
           std::to_string(t.seqAllele(b, l));
}

// Keeps four records, newest best first. A fragment of length r ending at lastSite starts at
// lastSite − r + 1; for example, r = 5 and lastSite = 12 give a start of 8. A tie with top[0]
// still displaces it, while anything shorter is dropped even if it beats the other three.
void Record(TopFragments& top, long r, long lastSite, std::string label) {
    if (r < top[0].Length)
        return;
    top[3] = top[2];
    top[2] = top[1];
    top[1] = top[0];
    top[0] = FragmentRecord{int(r), int(lastSite - r + 1), int(lastSite), std::move(label)};
}

// For each pair, r counts consecutive matching columns. A mismatch closes the fragment without
// counting itself, and the last column closes it, counted if it matches. For example, the pattern
// = = ≠ = = gives fragments 2 and 2, so the sum is 8 and the maximum 2; zero-length fragments add
// nothing.
void CondensedFragStats(const Workspace& ws, Arrays& t, int l, long n, long sites, bool record,
                        int64_t& sscf, int& mcf, TopFragments& top) {
    sscf = 0;
    mcf = 0;
    for (long a = 1; a <= n - 1; ++a)
        for (long b = a + 1; b <= n; ++b) {
            long r = 0;
            for (long s = 1; s <= sites; ++s) {
                const bool e = t.condensedSites(a, l, s) == t.condensedSites(b, l, s);
                if (e && s < sites) {
                    ++r;
                } else {
                    if (e)
                        ++r;
                    if (record)
                        Record(top, r, e ? s : s - 1, PairLabel(ws, t, l, a, b));
                    if (r > mcf)
                        mcf = int(r);
                    sscf += int64_t(r) * r;
                    r = 0;
                }
            }
        }
}

// Only a silent position that mismatches, or the final position, closes a fragment. Positions that
// are not silent extend the run whether or not they match.
void UncondensedFragStats(const Workspace& ws, Arrays& t, int l, long n, long length, bool record,
                          int64_t& ssuf, int& muf, TopFragments& top) {
    ssuf = 0;
    muf = 0;
    for (long a = 1; a <= n - 1; ++a)
        for (long b = a + 1; b <= n; ++b) {
            long r = 0;
            for (long p = 1; p <= length; ++p) {
                const bool e = t.uncondensedSites(a, l, p) == t.uncondensedSites(b, l, p);
                const bool closes = (t.isSilentSite(l, p) && !e) || p == length;
                if (!closes) {
                    ++r;
                } else {
                    if (p == length && e)
                        ++r;
                    if (record)
                        Record(top, r, p == length && e ? p : p - 1, PairLabel(ws, t, l, a, b));
                    if (r > muf)
                        muf = int(r);
                    ssuf += int64_t(r) * r;
                    r = 0;
                }
            }
        }
}

// Each trial makes ten swaps. Each picks a random column r, finds the first column of the same
// class, and swaps the two for every sequence. When r is that first column the swap changes
// nothing.
void ShuffleCondensed(Arrays& t, Random& random, int l, long n, long sites) {
    for (int i = 1; i <= 10; ++i) {
        if (sites == 0)
            continue;
        const long r = long(double(random.Next()) * double(sites)) + 1;
        const int c = t.siteClass(l, r);
        long first = 1;
        while (t.siteClass(l, first) != c)
            ++first;
        for (long k = 1; k <= n; ++k)
            std::swap(t.condensedSites(k, l, r), t.condensedSites(k, l, first));
    }
}

void ShuffleUncondensed(Arrays& t, Random& random, int l, long n, long silent) {
    for (int i = 1; i <= 10; ++i) {
        if (silent < 1)
            continue;
        // Draws a silent slot; the swap works on the positions listed there, so only silent
        // positions move.
        const long r = long(double(random.Next()) * double(silent)) + 1;
        const long q = t.silentPositions(l, r);
        const int c = t.positionClass(l, q);
        // A search over 1..L always stops at k <= r, except in a locus whose first sequence ends
        // early, where the first silent position of the class is the only sensible answer (a
        // search beyond the silent positions would read column 0).
        long k = 1;
        while (t.positionClass(l, t.silentPositions(l, k)) != c)
            ++k;
        const long q2 = t.silentPositions(l, k);
        for (long seq = 1; seq <= n; ++seq)
            std::swap(t.uncondensedSites(seq, l, q), t.uncondensedSites(seq, l, q2));
    }
}

} // namespace

// tested is indexed by locus number, so element 0 is unused. The generator is reseeded before each
// kind and each locus, so both kinds and every locus see the same random stream.
std::vector<LocusOutcome> Run(const Workspace& ws, const std::vector<bool>& tested, int trials,
                              bool condensed, bool uncondensed, uint64_t seed,
                              bool keepTrialStatistics) {
    Arrays t(ws);
    if (condensed)
        CondensedFragArray(ws, t);
    if (uncondensed)
        UncondensedFragArray(ws, t);
    Random random;
    std::vector<LocusOutcome> outcomes;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        if (!tested[std::size_t(l)])
            continue;
        LocusOutcome out;
        out.locus = l;
        long n = 0;
        for (long a = 1; a <= t.seqs; ++a)
            if (ws.AlleleCounts(l, a) > 0)
                ++n;
        if (condensed) {
            long sites = 0;
            // Counts leading non-zero entries of sequence 1's condensed row; the first zero ends
            // the count.
            while (sites < t.length && t.condensedSites(1, l, sites + 1) != 0)
                ++sites;
            out.silentSites = int(sites);
            // When both kinds run, classes and silentSites come from the uncondensed pass, which
            // overwrites silentSites.
            if (!uncondensed)
                for (long s = 1; s <= sites; ++s)
                    out.classes.Add(t.siteClass(l, s));
            KindOutcome& kind = out.condensed;
            CondensedFragStats(ws, t, l, n, sites, true, kind.sum, kind.max, kind.top);
            random.Reseed(seed);
            for (int trial = 1; trial <= trials; ++trial) {
                ShuffleCondensed(t, random, l, n, sites);
                int64_t sum = 0;
                int max = 0;
                TopFragments unused{};
                CondensedFragStats(ws, t, l, n, sites, false, sum, max, unused);
                // Ties count as reached, since the test is >=.
                kind.sumReached += sum >= kind.sum ? 1 : 0;
                kind.maxReached += max >= kind.max ? 1 : 0;
                if (keepTrialStatistics) {
                    kind.trialSums.push_back(sum);
                    kind.trialMaxima.push_back(max);
                }
            }
        }
        if (uncondensed) {
            long length = 0;
            while (length < t.length && t.uncondensedSites(1, l, length + 1) != 0)
                ++length;
            long silent = 0;
            // The silent list ends at its first zero slot, because the tables are zero-filled.
            while (silent < t.length && t.silentPositions(l, silent + 1) != 0)
                ++silent;
            out.silentSites = int(silent);
            for (long k = 1; k <= silent; ++k)
                out.classes.Add(t.positionClass(l, t.silentPositions(l, k)));
            KindOutcome& kind = out.uncondensed;
            UncondensedFragStats(ws, t, l, n, length, true, kind.sum, kind.max, kind.top);
            random.Reseed(seed);
            for (int trial = 1; trial <= trials; ++trial) {
                ShuffleUncondensed(t, random, l, n, silent);
                int64_t sum = 0;
                int max = 0;
                TopFragments unused{};
                UncondensedFragStats(ws, t, l, n, length, false, sum, max, unused);
                kind.sumReached += sum >= kind.sum ? 1 : 0;
                kind.maxReached += max >= kind.max ? 1 : 0;
                if (keepTrialStatistics) {
                    kind.trialSums.push_back(sum);
                    kind.trialMaxima.push_back(max);
                }
            }
        }
        outcomes.push_back(std::move(out));
    }
    return outcomes;
}

} // namespace ReferenceSawyers
