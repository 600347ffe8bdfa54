#pragma once

#include <string>
#include <string_view>
#include <vector>

class Frontend;
struct Session;
struct Workspace;

// Loading allele sequences from FASTA files (format in FastaReader.h): one file per locus of the
// species (multi-locus, the data of the sequence analyses) or one file of one locus whose name the
// user types (single-locus, the data of the conversions and the allele selection).
//
// Files are checked in a fixed order and the first problem is shown with its message: the file
// must exist, hold at least one header line, not end on a header line, and its sequences must be
// free of spaces, all of the first sequence's length and, in multi-locus mode, made of G, A, T, C
// only (letter case ignored). Counts and lengths are 16-bit in the data set, so a file with more
// than 32767 sequences, or with a sequence longer than 32767 bases, is refused with a message of
// its own before any check of its sequences. The data set changes only when every file passed:
// the sequences are read into a structure of their own and swapped in whole.
//
// A sequence of another length than the first, shorter or longer, is refused as a wrong length
// ("Sequences are wrong length" naming the allele), never as the invalid base just after the end
// of a shorter one. Where a check's message would leave the user looking for the wrong thing, a
// line of the message log names the cause first, e.g. "abcZ.fas: allele 1090 is 432 bases long,
// allele 1 is 433" with the wrong length, or the tab that an editor does not show.
namespace LoadData {

inline constexpr long kMaxSequences = 32767;
inline constexpr long kMaxSequenceLength = 32767;

// The number of header lines of the file; the length of its first sequence. Both read the whole
// file; a path that is not a readable regular file counts as an empty file.
long CountSequences(const std::string& path);
long SequenceLength(const std::string& path);

// Reads the single-locus file into SingleSeq, SingleNumSeqs, SingleSeqLength and
// SingleAlleleSelected (all selected) and keeps locusName as SingleLocusName and path as
// SingleSeqFileName (the conversions name both). The loaded flag is the caller's (see
// LoadSingleLocusFile).
bool LoadSingleLocus(Workspace& ws, Frontend& ui, const std::string& path,
                     const std::string& locusName);

// Reads one file per locus, files[l - 1] for locus l in the order of LocusNames, into Seq,
// LocusNumSeqs, LocusSeqLength, MaxNumSeqs and MaxSeqLength, and sets every reading frame to 1.
// Every file is first checked for existence and sequences, then each is checked in turn; once
// every locus has passed, each writes its success line to the message log, in locus order (a
// failure at a later locus loads nothing, so no earlier locus is said to be loaded). The loaded
// flag is the caller's (see LoadSequenceFiles).
//
// With AlignLengths::Auto, a locus whose alleles are not all of one length is aligned with MAFFT
// instead of refused (see AlleleAlignment.h): the log says how many alleles were aligned, which
// positions the removed gap columns took and which alleles were left out for a frame shift, and
// the load goes on with the aligned alleles. MAFFT missing or failing refuses the load with a
// message that says why. Never is the refusal of other lengths described above. Ask asks first,
// per locus ("abcZ: 24 alleles of other lengths. Align them and remove gap columns?"): Yes
// aligns, No refuses as Never does.
//
// The aligned alleles are kept beside their file ("abcZ.tfa.gz" gives "abcZ.aligned.fas", see
// AlignedFile.h), or in the program's own folder when that folder cannot be written, and read back
// instead of aligning again while the file is unchanged.
enum class AlignLengths { Never, Auto, Ask };

// What the load did to one locus whose alleles were of other lengths.
struct LocusAlignment {
    std::string locus;
    // Alleles of other lengths than the common one that were aligned (0 when read back).
    long aligned = 0;
    // Alleles of the file left out (a frame shift), ascending.
    std::vector<long> leftOut;
    // Positions of the common-length alleles that the removed gap columns took (not known when
    // read back).
    std::vector<long> removedPositions;
    std::size_t commonLength = 0;
    std::size_t length = 0;
    // Where the aligned alleles were kept or read from; "" when they could not be kept.
    std::string alignedFile;
    bool reused = false;
};

// alignments, when given, receives one entry per locus that was aligned or read back aligned.
bool LoadMultiLocus(Workspace& ws, Frontend& ui, const std::vector<std::string>& files,
                    AlignLengths align = AlignLengths::Never,
                    std::vector<LocusAlignment>* alignments = nullptr);

// The single-locus name the user typed. Missing: empty, or the prompt the name field shows after
// a load without a name (letter case ignored). TooLong: more than 8 characters, which also
// refuses the field's initial hint text.
enum class LocusNameCheck { Ok, Missing, TooLong };
LocusNameCheck CheckLocusName(std::string_view name);
inline constexpr const char* kLocusNamePrompt = "Enter locus name here!";
inline constexpr const char* kLocusNameHint = "Enter name of locus here";

// The single-locus Load button: the loaded flag is cleared while the button works; the name is
// checked ("Locus name too long!" for a long one) and the file loaded. The flag is set after
// success and given back its value otherwise, as the data set still holds the file loaded
// before.
enum class SingleLocusOutcome { Loaded, NameMissing, Refused };
SingleLocusOutcome LoadSingleLocusFile(Workspace& ws, Frontend& ui, const std::string& path,
                                       const std::string& locusName);

// The multi-locus Load button: the loaded flag is cleared while the button works; a locus still
// without a file gives "Filename missing!"; then the files are loaded. After success the flag is
// set and the list stored for the species (section "Files"); otherwise the flag gets its value
// back and the stored list is left as it was, so that it always names files that loaded.
// With profiles loaded, isolates that carry an allele the load left out are deselected (see
// DeselectLeftOut).
bool LoadSequenceFiles(Workspace& ws, Frontend& ui, const std::vector<std::string>& files,
                       AlignLengths align = AlignLengths::Never,
                       std::vector<LocusAlignment>* alignments = nullptr);
// The same, and a report section that says per locus what the alignment did (when any locus was
// aligned): the window's and the batch tool's load.
bool LoadSequenceFiles(Session& session, const std::vector<std::string>& files,
                       AlignLengths align = AlignLengths::Never);

// Deselects every selected isolate that carries an allele the last sequence load left out
// (LeftOutAlleles), with one message naming how many and the first ones with locus and allele.
// Returns how many were deselected.
long DeselectLeftOut(Workspace& ws, Frontend& ui);

// The report section of the loci aligned by a load: per locus the alleles aligned, those left out,
// the positions removed, the length and the aligned file.
void ReportAlignments(Session& session, const std::vector<LocusAlignment>& alignments);

// The per-locus file list of the current species as the settings keep it (section "Files"):
// one entry per locus, "Please Select Filename" where none was chosen. A stored list with fewer
// entries than loci (a hand-edited or cut value) is filled up with that placeholder, a longer one
// is cut to the loci.
std::vector<std::string> ReadFileList(const Workspace& ws);
// Writes the list at once, entries joined by ",".
void SaveFileList(const Workspace& ws, const std::vector<std::string>& files);
std::string FileList(const std::vector<std::string>& files);
// Whether any entry is still the placeholder (letter case ignored).
bool AnyFileMissing(const std::vector<std::string>& files);

} // namespace LoadData
