#pragma once

#include "input/AlleleAlignment.h"

#include <optional>
#include <string>
#include <vector>

// The aligned alleles of a locus kept as a FASTA file beside the file they were aligned from, so
// that the user can open the alignment in other programs and the next load of the same file reads
// it instead of running MAFFT again. "abcZ.tfa.gz" gives "abcZ.aligned.fas" in the same folder.
//
// The aligned file is taken as the alignment of its source while it is newer than the source and
// every allele it holds is one the source holds: a source downloaded again, or edited, is aligned
// again. Its records are ">LOCUS_N", one line of bases each, all of one length.
namespace AlignedFile {

// The aligned file of source in folder (with a trailing '/'; "" means the source's own folder).
std::string PathFor(const std::string& source, const std::string& folder = "");

// The alleles of the aligned file at path when it may stand for source (see above), in file order.
// sourceNumbers are the allele numbers of the source's records.
std::optional<std::vector<AlleleAlignment::Allele>>
ReadIfCurrent(const std::string& path, const std::string& source,
              const std::vector<long>& sourceNumbers);

// Writes the alleles as the aligned file at path. Returns "" when written, or why not.
std::string Write(const std::string& path, const std::string& locus,
                  const std::vector<AlleleAlignment::Allele>& alleles);

} // namespace AlignedFile
