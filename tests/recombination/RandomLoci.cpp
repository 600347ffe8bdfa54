/*
 * Builds a random multi-locus data set in a workspace for the differential tests. Each locus gets
 * a random base sequence of sense codons, and its alleles are made from that base by per-codon
 * synonymous or replacement changes, or are copies or two-part splices of earlier alleles, with
 * optional damaged characters. Isolates then draw an allele number per locus, and profiles,
 * sequences, some deselected isolates and the reading frames are written to the workspace. Codons
 * is built once per call from the genetic code, and MakeAllele reads its tables. Every draw comes
 * from the caller's rng, so one seed always gives the same data set.
 */
#include "RandomLoci.h"

#include "TestData.h"
#include "core/GeneticCode.h"
#include "core/Workspace.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Both bounds are inclusive, so Pick(rng, 1, 3) returns 1, 2 or 3.
int Pick(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// The uniform real draw lies in [0, 1), so p = 0 is never true and p = 1 is always true.
bool Chance(std::mt19937& rng, double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p;
}

std::string CodonText(int i1, int i2, int i3) {
    return {kBaseLetters[i1], kBaseLetters[i2], kBaseLetters[i3]};
}

// Holds the sense codons and, parallel to them, the synonym group of each, so MakeAllele never has
// to consult the genetic code itself.
struct Codons {
    std::vector<std::string> sense;                      // every non-stop codon
    std::vector<std::vector<std::string>> synonymsOfAll; // same one-letter code, per sense codon
    explicit Codons(const GeneticCodeTable& code) {
        // Walks all 64 index triples in order and drops those whose one-letter code is "*".
        for (int i1 = 1; i1 <= 4; ++i1)
            for (int i2 = 1; i2 <= 4; ++i2)
                for (int i3 = 1; i3 <= 4; ++i3)
                    if (code(i1, i2, i3).Code1 != "*")
                        sense.push_back(CodonText(i1, i2, i3));
        // Each group holds every sense codon with the same one-letter code, the codon itself
        // included, so no group is ever empty.
        for (const auto& c : sense) {
            std::vector<std::string> same;
            for (const auto& d : sense)
                if (code(BaseIndex(c[0]), BaseIndex(c[1]), BaseIndex(c[2])).Code1 ==
                    code(BaseIndex(d[0]), BaseIndex(d[1]), BaseIndex(d[2])).Code1)
                    same.push_back(d);
            synonymsOfAll.push_back(same);
        }
    }
    // Returns sense.size() when c is absent; every base codon comes from sense, so the lookups
    // here always find it.
    std::size_t IndexOf(const std::string& c) const {
        return std::size_t(std::find(sense.begin(), sense.end(), c) - sense.begin());
    }
};

// Tries a silent change first and a replacement only when that fails. The allele is always 3 ×
// base.size() letters long.
std::string MakeAllele(const std::vector<std::string>& base, const Codons& codons,
                       std::mt19937& rng, double silentRate, double replacementRate) {
    std::string allele;
    for (const auto& c : base) {
        std::string codon = c;
        if (Chance(rng, silentRate)) {
            const auto& same = codons.synonymsOfAll[codons.IndexOf(c)];
            // The group contains c itself, so a "silent" change can leave the codon as it was.
            codon = same[std::size_t(Pick(rng, 0, int(same.size()) - 1))];
        } else if (Chance(rng, replacementRate)) {
            // Any sense codon may be drawn here, so a replacement can still turn out synonymous or
            // identical.
            codon = codons.sense[std::size_t(Pick(rng, 0, int(codons.sense.size()) - 1))];
        }
        allele += codon;
    }
    return allele;
}

} // namespace

void MakeRandomLoci(Workspace& ws, const GeneticCodeTable& code, const RandomLociShape& shape,
                    std::mt19937& rng) {
    const Codons codons(code);
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> seqs;
    std::vector<int> frames;
    for (int l = 1; l <= shape.loci; ++l) {
        names.push_back("loc" + std::to_string(l));
        // A frame of f gets f − 1 random leading bases, so the first codon of every fresh allele
        // starts at nucleotide f.
        const int frame = Pick(rng, 1, 3);
        frames.push_back(frame);
        std::vector<std::string> base;
        for (int c = Pick(rng, 1, shape.maxCodons); c > 0; --c)
            base.push_back(codons.sense[std::size_t(Pick(rng, 0, int(codons.sense.size()) - 1))]);
        // There is a 10% chance of 0; otherwise the bool adds 0 or 0.3, giving a rate of 0.02 or
        // 0.32.
        const double silentRate = Chance(rng, 0.1) ? 0.0 : 0.02 + 0.3 * Chance(rng, 0.5);
        const double replacementRate = Chance(rng, 0.2) ? 0.0 : 0.05;
        std::string prefix, suffix;
        for (int i = 1; i < frame; ++i)
            prefix += kBaseLetters[Pick(rng, 1, 4)];
        // Zero to two trailing bases leave a partial codon at the end.
        for (int i = Pick(rng, 0, 2); i > 0; --i)
            suffix += kBaseLetters[Pick(rng, 1, 4)];

        std::vector<std::string> alleles;
        const int count = Pick(rng, 1, shape.maxAlleles);
        for (int a = 0; a < count; ++a) {
            std::string body;
            if (a >= 2 && Chance(rng, 0.3)) {
                // A recombinant: the start of one earlier allele and the rest of another.
                const auto& x = alleles[std::size_t(Pick(rng, 0, a - 1))];
                // x and y may be the same allele. The cut lies in 0..x.size(), and std::min covers
                // a y shorter than the cut; for example, with cut 12 the result is x[0..12)
                // followed by y from 12 on.
                const auto& y = alleles[std::size_t(Pick(rng, 0, a - 1))];
                const std::size_t cut = std::size_t(Pick(rng, 0, int(x.size())));
                body = x.substr(0, cut) + y.substr(std::min(cut, y.size()));
            } else if (a >= 1 && Chance(rng, 0.15)) {
                body = alleles[std::size_t(Pick(rng, 0, a - 1))]; // the same sequence again
            } else {
                body = prefix + MakeAllele(base, codons, rng, silentRate, replacementRate) + suffix;
            }
            // The first allele is never damaged directly, but later copies and splices can inherit
            // damage from earlier alleles.
            if (shape.oddCharacters && a > 0 && Chance(rng, 0.3)) {
                const std::size_t at = std::size_t(Pick(rng, 0, int(body.size()) - 1));
                switch (Pick(rng, 0, 3)) {
                case 0:
                    body[at] = 'N';
                    break;
                case 1:
                    body[at] =
                        static_cast<char>(std::tolower(static_cast<unsigned char>(body[at])));
                    break;
                case 2:
                    // Truncates at the drawn position, so the allele ends early, possibly
                    // mid-codon.
                    body.resize(at);
                    break;
                default:
                    body[at] = '-';
                    break;
                }
            }
            alleles.push_back(body);
        }
        seqs.push_back(alleles);
    }
    SetLoci(ws, names);
    std::vector<ProfileRow> rows;
    const int isolates = Pick(rng, 1, shape.maxIsolates);
    for (int s = 1; s <= isolates; ++s) {
        // Each isolate draws an allele number per locus in 1..count, so some alleles may be
        // carried by no isolate.
        ProfileRow row{"iso" + std::to_string(s), s, {}};
        for (const auto& alleles : seqs)
            row.alleles.push_back(Pick(rng, 1, int(alleles.size())));
        rows.push_back(row);
    }
    SetProfiles(ws, rows, true);
    SetSequences(ws, seqs);
    for (int s = 1; s <= isolates; ++s)
        if (Chance(rng, 0.2))
            ws.StrainSelected(s) = false;
    // Keeps at least one isolate selected by reselecting isolate 1.
    if (ws.CountStrainSelect() == 0)
        ws.StrainSelected(1) = true;
    // Loci are numbered from 1 in the workspace, so frames[l] belongs to locus l + 1.
    for (std::size_t l = 0; l < frames.size(); ++l)
        ws.ReadingFrame(long(l) + 1) = static_cast<int16_t>(frames[l]);
}
