#pragma once

struct Session;
struct Workspace;

// Data summaries of the profile table and the sequences of the selected isolates.
namespace Summary {

// Refreshes AlleleCounts (selected isolates carrying each allele at each locus, for allele
// numbers 1..HighProfSeqNum) and NumAllelesPresent (alleles with a count above 0 per locus).
void CalcAlleleFreq(Workspace& ws);

// The allele frequency table: one row per allele number 1..HighProfSeqNum, one column per locus.
void AlleleFreq(Session& session);

// The distinct profiles of the selected isolates with their frequencies, most frequent first
// (ties in order of first occurrence), and the ST of each when the table has STs.
void ProfileFreq(Session& session);

} // namespace Summary

#include <string>
#include <string_view>

// Summaries of the allele sequences of the selected isolates.
namespace Summary {

// The polymorphic sites of each locus among the alleles the selected isolates carry, against the
// lowest such allele: an aligned block of the reference sequence with the other bases found under
// it, and a table counting, per polymorphic position and base, the alleles and the isolates with
// that base. False (no output) when a profile allele has no sequence.
bool Polymorph(Session& session);

// The ruler line over a block of the aligned listing that starts at position start and shows
// length bases: labels start, start + 9, start + 19, ... up to start + 49, each right-aligned in 4
// characters (wider labels are not cut), so that with the listing's indent of three spaces the
// last digit of each label stands over its base. Labels stop once the line reaches length.
std::string SeqRuler(long start, long length);

// Removes every occurrence of drop from text (letter case ignored) and returns the n-th character
// of what is left, or a space when there are fewer. An empty drop removes nothing.
char FindCharN(std::string& text, long n, std::string_view drop);

// True for an empty text or one made of spaces only.
bool OnlySpaces(std::string_view text);

// The name of the first selected isolate, in table order, whose allele at locus l is a; "" when
// there is none.
std::string StrainUniqueAllele(const Workspace& ws, int l, int a);

// The share of G and C among the G, A, T and C of a sequence, in percent (letter case ignored,
// other characters not counted); 0 for a sequence without any of them.
float PercentGC(std::string_view sequence);

// The GC content of every selected isolate's allele at each locus, the isolate's mean over the
// loci (all loci weigh equally) and the means over the selected isolates. False (no output) when
// a profile allele has no sequence.
bool GC(Session& session);

} // namespace Summary
