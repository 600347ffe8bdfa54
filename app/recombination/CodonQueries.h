#pragma once

#include <string>
#include <vector>

class GeneticCodeTable;
struct Workspace;

// Codon and site queries that the recombination tests share. Positions are 1-based nucleotide
// positions in the allele sequences; base codes are those of BaseIndex (G 1, A 2, T 3, C 4,
// anything else 0).
namespace Sawyers {

// The alleles of locus l carried by at least one selected isolate (AlleleCounts > 0), in
// increasing allele number: the k-th is "sequence k" of the locus in every table of the tests.
std::vector<int> PresentAlleles(const Workspace& ws, int l);

// Whether every selected isolate's allele codes for the same amino acid at the codon that
// begins at c. The reference is the first selected isolate (isolate 1 when none is selected);
// a reference codon holding anything but G, A, T, C is not used (false). Isolates whose sequence
// ends before c + 2 are ignored. A codon of another isolate that holds anything but G, A, T, C
// cannot be translated: it counts as coding for a different amino acid, so such a codon is
// never taken for a silent one.
bool SameAAatCodon(const Workspace& ws, int l, int c);

// Whether two codons (base codes 1..4) code for different amino acids (one-letter codes, letter
// case ignored). A codon with a base code outside 1..4 differs from every codon.
bool AAVary(const GeneticCodeTable& code, int x1, int x2, int x3, int y1, int y2, int y3);

// Whether the present alleles of locus l do not all carry the same character at p (letter case
// ignored). A sequence that ends before p has no character there, which differs from any
// character.
bool SitePolymorphic(const Workspace& ws, int l, int p);

// Degeneracy class of a codon: 0 none of the counted classes, 1 twofold, 2 threefold,
// 3 fourfold (all by the third position, with a unique first position), 4 mixed (Leu or Arg).
// A codon with a base code outside 1..4 has class 0.
int DegenerateClass(const GeneticCodeTable& code, int b1, int b2, int b3);

// The sequence of allele a at locus l, or "" when the sequence files hold no such allele.
const std::string& AlleleSequence(const Workspace& ws, int l, int a);

} // namespace Sawyers
