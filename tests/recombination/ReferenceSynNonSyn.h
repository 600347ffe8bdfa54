/*
 * Recomputes synonymous and nonsynonymous distances between two aligned coding sequences straight
 * from codon text, as an independent check on SynNonSyn. Sites counts one sequence's synonymous
 * sites, Paths walks every order of single-base changes between two codons, and Pair sums those
 * per codon and applies the Jukes-Cantor correction to each kind. Every lookup goes through the
 * genetic code table held by reference, so that table must outlive the object.
 */
#pragma once

#include "core/GeneticCode.h"
#include "core/TextCase.h"
#include "recombination/SynNonSyn.h"

#include <cmath>
#include <string>
#include <vector>

namespace reference {

// The counting written again, codon text by codon text, from the description of the method:
// independent of the codon-pair table and of the pathway helpers.
class PlainCounting {
public:
    explicit PlainCounting(const GeneticCodeTable& code) : m_code(code) {}

    // Looks up the one-letter amino acid by the three base indices of the codon.
    std::string Amino(const std::string& codon) const {
        return m_code(BaseIndex(codon[0]), BaseIndex(codon[1]), BaseIndex(codon[2])).Code1;
    }
    bool Stop(const std::string& codon) const { return Amino(codon) == "*"; }

    // Only whole codons count, so one or two trailing bases are ignored, and only the first and
    // third positions contribute. Each adds the share of its non-stop changes that keep the amino
    // acid: under the standard code GGG gets 3/3 at the third position and 0/3 at the first, so 1
    // site.
    float Sites(const std::string& seq) const {
        float s = 0.0f;
        for (std::size_t p = 0; p + 3 <= seq.size(); p += 3) {
            const std::string codon = seq.substr(p, 3);
            float codonSites = 0.0f;
            for (const std::size_t pos : {std::size_t{0}, std::size_t{2}}) {
                int syn = 0, stop = 0;
                for (const char x : std::string("GATC")) {
                    if (x == codon[pos])
                        continue;
                    std::string other = codon;
                    other[pos] = x;
                    if (Stop(other))
                        ++stop;
                    else if (SameText(Amino(other), Amino(codon)))
                        ++syn;
                }
                codonSites += static_cast<float>(static_cast<double>(syn) / (3 - stop));
            }
            s += codonSites;
        }
        return s;
    }

    // Synonymous steps summed over the valid pathways, the number of valid pathways and of
    // differing positions.
    void Paths(const std::string& a, const std::string& b, int& syn, int& valid, int& k) const {
        // With k differing positions the walks are the k! orders of changing them one at a time. A
        // walk is invalid when an intermediate codon is a stop; the final codon b is not checked.
        // With no difference no walk is tried and all three outputs are 0.
        std::vector<int> diff;
        for (int i = 0; i < 3; ++i)
            if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)])
                diff.push_back(i);
        k = static_cast<int>(diff.size());
        std::vector<std::vector<int>> orders;
        if (k == 1)
            orders = {{diff[0]}};
        else if (k == 2)
            orders = {{diff[0], diff[1]}, {diff[1], diff[0]}};
        else if (k == 3)
            orders = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        syn = 0;
        valid = 0;
        for (const auto& order : orders) {
            std::string at = a;
            int steps = 0;
            bool ok = true;
            for (std::size_t s = 0; s < order.size(); ++s) {
                std::string next = at;
                next[static_cast<std::size_t>(order[s])] = b[static_cast<std::size_t>(order[s])];
                if (s + 1 < order.size() && Stop(next))
                    ok = false;
                steps += SameText(Amino(at), Amino(next)) ? 1 : 0;
                at = next;
            }
            if (ok) {
                ++valid;
                syn += steps;
            }
        }
    }

    SynNonSyn::PairDistance Pair(const std::string& a, const std::string& b) const {
        const float sa = Sites(a);
        // The nonsynonymous sites are the rest of a's whole-codon positions: 12 bases with 1.5
        // synonymous sites give 10.5.
        return Pair(a, b, sa, static_cast<float>(3 * (a.size() / 3)) - sa);
    }

    // With allele a's sites counted once beforehand, as the analysis does.
    SynNonSyn::PairDistance Pair(const std::string& a, const std::string& b, float sa,
                                 float na) const {
        float sd = 0.0f, nd = 0.0f;
        for (std::size_t p = 0; p + 3 <= a.size(); p += 3) {
            int syn = 0, valid = 0, k = 0;
            Paths(a.substr(p, 3), b.substr(p, 3), syn, valid, k);
            if (k == 0)
                continue;
            // Synonymous steps are averaged over the valid walks; with no valid walk all k
            // differences count as nonsynonymous.
            const float s =
                valid == 0 ? 0.0f : static_cast<float>(static_cast<double>(syn) / valid);
            sd += s;
            nd += static_cast<float>(k) - s;
        }
        // Jukes-Cantor: -3/4 ln(1 - 4p/3) with p = d / sites; a log argument that is not positive,
        // including NaN from 0/0, gives distance 0.
        const auto jc = [](float d, float sites) {
            const float inner = 1.0f - 4.0f * (d / sites) / 3.0f;
            return inner > 0.0f ? static_cast<float>(-0.75 * std::log(double(inner))) : 0.0f;
        };
        return {jc(sd, sa), jc(nd, na)};
    }

private:
    const GeneticCodeTable& m_code;
};

} // namespace reference
