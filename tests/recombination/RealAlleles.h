#pragma once

#include <string>
#include <vector>

struct Workspace;

// Real alleles of the Neisseria scheme for the recombination tests and benchmarks: the first
// `count` real alleles of each locus (placeholder records skipped) from the equal-length files,
// numbered 1..count in the data set, with one isolate per allele number carrying allele i at every
// locus, every isolate selected, and the loci's reading frames.
namespace RealAlleles {

inline const std::vector<std::string> kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
inline const std::vector<int> kFrames = {1, 1, 2, 1, 1, 1, 1};

// The folder of the scheme's equal-length files (from TAVRIN_MLST_DATA); without it, the bundled
// example, whose files are the first 200 records of those, unchanged.
std::string Folder(const std::string& mlstData);

// The first count real sequences of one locus file; fewer when the file has fewer.
std::vector<std::string> FirstAlleles(const std::string& file, const std::string& locus, int count);

// Fills ws (loci, profiles, sequences, frames in ReadingFrame); false when a file is missing.
bool Load(Workspace& ws, const std::string& mlstData, int count);

} // namespace RealAlleles
