#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Alleles of one locus that databases publish with other lengths than the rest (an inserted or
// deleted codon), brought to one length so that the analyses can compare them site by site.
//
// The alleles are translated in the locus's reading frame and the amino-acid sequences aligned
// with MAFFT: aligning codons as amino acids keeps every codon whole, where a nucleotide
// alignment could split one across a gap. The codons are threaded back onto the amino-acid
// alignment (a gap becomes "---") and every codon column with a gap in any allele is removed
// (complete deletion), so that no site compares a base with a gap. The bases before the frame's
// first codon and after its last whole codon are kept as they are.
//
// An allele whose length differs from the most common length by other than a multiple of three
// would shift the frame; it is left out and named, as is one whose amino acids align with the
// reference only through many more gaps than its codons inserted or deleted need.
namespace AlleleAlignment {

struct Allele {
    long number = 0;
    std::string sequence;
};

struct Options {
    // The program and where to look for it (PATH syntax; nothing: the PATH of the environment).
    std::string program = "mafft";
    std::optional<std::string> searchPath;
    // The folder of the program's temporary files, with a trailing '/'.
    std::string tempFolder;
    std::chrono::milliseconds timeout{0};
    // Polled while MAFFT runs; true ends it (Stop).
    std::function<bool()> stopRequested;
};

enum class Status {
    Unchanged,    // all alleles in use had one length: MAFFT was not needed
    Aligned,      // alleles: equal length, gap columns removed
    MafftMissing, // message says how to install it
    Failed,       // message says why; log holds what MAFFT wrote
    Stopped       // the user stopped it
};

inline constexpr const char* kMafftMissing =
    "MAFFT is not installed. Install it with: sudo apt-get install mafft";

struct Result {
    Status status = Status::Failed;
    // The alleles in use, in the order given, without those left out; all of one length.
    std::vector<Allele> alleles;
    // Alleles whose length shifts the frame, by number, and the line that names them.
    std::vector<long> leftOut;
    std::string leftOutMessage;
    // Alleles of whole codons more or fewer whose amino acids align only through many gaps (a
    // frame shift made good further on), left out after the alignment, and the line naming them.
    std::vector<long> misaligned;
    std::string misalignedMessage;
    // How many alleles of another length than the common one were aligned.
    long aligned = 0;
    // The common length, and the positions (from 1) of the first allele of that length that the
    // removed gap columns took out.
    std::size_t commonLength = 0;
    std::vector<long> removedPositions;
    // Codon columns removed in all (an insertion in another allele removes none of the reference).
    long removedColumns = 0;
    // Failed or MafftMissing: the message for the user; log: what MAFFT wrote to its errors.
    std::string message;
    std::string log;
};

// The most common length among the alleles (the shortest of equally common ones); 0 for none.
std::size_t CommonLength(const std::vector<Allele>& alleles);

// The amino acids of sequence read from frame (1..3), one letter per whole codon; a stop codon or
// a codon with a character other than G, A, T, C is "X", as MAFFT needs only the residues to
// align, and a "*" is not a residue to every version of it.
std::string Translate(const std::string& sequence, int frame);

// The frame (1..3) in which the alleles of the common length read with the fewest stop codons
// (the lowest of equal ones): the frame of a protein-coding locus when none is set yet.
int FewestStopsFrame(const std::vector<Allele>& alleles);

// The nucleotide sequence laid out on aligned amino acids: the bases before the frame, one codon
// per residue and "---" per gap, the bases after the last codon. Nothing when the residues of
// aligned do not match the sequence's codons one for one.
std::optional<std::string> ThreadCodons(const std::string& aligned, const std::string& sequence,
                                        int frame);

// Aligns the alleles in use (those given) as the header says; frame is the locus's reading frame.
Result Align(const std::vector<Allele>& alleles, int frame, const Options& options);

// Positions (from 1) as the user reads them: runs written as ranges ("82-84, 244-246").
std::string Positions(const std::vector<long>& positions);

// One log line per locus: how many alleles were aligned and which positions were removed.
std::string Summary(const std::string& locus, const Result& result);

} // namespace AlleleAlignment
