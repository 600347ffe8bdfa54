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
