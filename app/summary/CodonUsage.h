#pragma once

#include <string>
#include <string_view>

class Frontend;
class GeneticCodeTable;
struct Session;
struct Workspace;

// The genetic code and the codon usage of the selected isolates' alleles.
namespace CodonUsage {

// Reads a genetic code file's text into table. The text is a run of fields in the comma
// separated style of list input: fields end at a comma or a line end (LF, CR LF or CR), may be
// enclosed in double quotes (a comma inside quotes is text), and spaces and tabs around an
// unquoted field are dropped; blank lines and a comma at the end of a line add no field. Every
// five fields are one record: first, second and third base (G, A, T or C, letter case ignored),
// the three-letter code (padded with spaces or cut to 3 characters) and the one-letter code ("*"
// for a stop; padded or cut to 1). A later record for a codon replaces an earlier one; every one
// of the 64 codons must have a record. Counts start at 0. Returns "" when the text is a complete
// table, otherwise what is wrong with it (table unchanged).
std::string ParseCodonTable(std::string_view text, GeneticCodeTable& table);

// Fills ws.GeneticCode from "StdGeneticCode.txt" in the application folder. A missing file gets
// the "Application file missing!" message, a damaged one a message saying what is wrong; both
// return false and leave the table as it was.
bool ReadCodonTable(Workspace& ws, Frontend& ui);

// The number of occurrences counted for all codons of an amino acid (its three-letter code,
// letter case ignored), and the number of its codons.
long AminoFreq(const GeneticCodeTable& table, std::string_view code3);
int AminoSyn(const GeneticCodeTable& table, std::string_view code3);

// Counts the codons of every selected isolate's allele at every locus, read in the locus'
// stored reading frame, into ws.GeneticCode: an allele carried by k selected isolates counts k
// times; incomplete codons and codons with a letter other than G, A, T, C count nothing. Shows
// the reading-frame warning first. False (nothing counted) when a profile allele has no sequence
// or the genetic code file cannot be read.
bool CodonFreq(Session& session);

// The codon usage table of the last count: per codon its occurrences, occurrences per 1000 codons,
// share of its synonymous family and relative synonymous codon usage.
void CodonTable(Session& session);

// The menu command: CodonFreq, then CodonTable when it succeeded.
bool CodonUsageAnalysis(Session& session);

} // namespace CodonUsage
