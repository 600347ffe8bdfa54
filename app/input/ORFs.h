#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class Frontend;
struct Workspace;

// Reading frames: for every locus, which of the first three nucleotides begins the first complete
// codon (ReadingFrame, 1..3). Analyses that read codons take the frames stored in the settings
// (section "ORF", key = the species: the frames in locus order joined by ","), or 1 for every
// locus when none are stored. Automatic detection looks for stop codons in each frame.
namespace ORFs {

// Reads the stored frames into ReadingFrame (sized to the loci). Nothing stored: every locus
// gets 1. Entry i sets locus i; loci beyond the entries keep their frame and entries beyond the
// loci are ignored. An entry that is not 1, 2 or 3 (a hand-edited file) gives 1, so no analysis
// starts reading outside the sequence.
void ReadOrfIni(Workspace& ws);

// Stores ReadingFrame under the current species, replacing what was stored.
void SetOrfIni(const Workspace& ws);

// The frames joined by ",", as stored.
std::string OrfList(const Workspace& ws);

// Which frames (index 0 = frame 1) of one sequence hold a stop codon (TAA, TAG, TGA, letter case
// ignored) among its complete codons.
std::array<bool, 3> StopFrames(std::string_view sequence);

// Detection, whatever the selections, over the alleles the loaded isolates carry when profiles
// are loaded, over every loaded sequence otherwise. For each locus every open frame (no stop
// codon in any of those alleles) is logged, frames 3, 2, 1 in that order, and the lowest open
// frame becomes its ReadingFrame; a locus with stops in all three frames keeps its frame. Once
// every locus is done, one "No ORF found!" box names the loci left unset, each with its alleles
// that have a stop in every frame. Nothing is stored. The status text and the progress bar are
// ui's: the reading-frame dialog passes the frontend of its own status bar.
void FindORF(Workspace& ws, Frontend& ui);

// The alleles detection examines at a locus, in increasing order.
std::vector<long> AllelesToExamine(const Workspace& ws, long locus);

} // namespace ORFs
