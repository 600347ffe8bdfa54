#pragma once

#include <string>
#include <string_view>
#include <vector>

class Frontend;
class ProfileGrid;
struct Workspace;

// Checking the profile grid and taking it into the data set.
namespace LoadProfiles {

// Checks every row with text, in order, and stops at the first problem with its message: a row
// without isolate name, a name used before (letter case ignored), a value that is not a number
// in 1..32767, and, when the table has STs, an ST seen before with another profile or a profile
// seen before with another ST. On failure the grid's attention says where the problem is. An
// invalid profile under the ST option, with the last column empty in every row, gets the line of
// ProfileGrid::kUntickIncludeSTLine after the message's own.
// numStrains receives the number of rows with text.
bool CheckIntegrity(ProfileGrid& grid, bool includeST, Frontend& ui, int& numStrains);

// Copies the checked grid into the data set (names, STs, profiles rounded to whole numbers,
// halves to even, and the metadata beside the grid). The data set changes only when every row could
// be copied.
bool LoadArray(ProfileGrid& grid, Workspace& ws, bool includeST, int numStrains, Frontend& ui);

// An allele cell that stands for an allele not known: empty, 0, or any text that is not a number
// (N, -, ?, NA and the like, whatever their letter case). Such cells are common in isolate
// tables exported from databases.
bool IsMissingAllele(std::string_view cell);

// One isolate whose profile has missing alleles: its grid row, its name and the loci of those
// cells, in column order.
struct IsolateWithMissingAlleles {
    int row;
    std::string isolate;
    std::vector<std::string> loci;
    bool operator==(const IsolateWithMissingAlleles&) const = default;
};

// Every row with text that has a missing allele, in row order. Only the locus columns are read:
// a bad name or ST is not a missing allele.
std::vector<IsolateWithMissingAlleles> FindMissingAlleles(const ProfileGrid& grid, bool includeST);

// What a table whose only problems are missing alleles gets: the question whether to load the
// other isolates (the window), or a refusal or a load of the others without asking (the batch
// tool's --missing).
enum class MissingAllelePolicy { Ask, Refuse, Skip };

// The dialog's OK: check, copy, select every isolate. includeST is the dialog's ST option, which
// becomes the data set's once the table is loaded. On failure the data set is left as it was.
// When the only problems are missing alleles (every other row passes every check, and the rows
// with missing alleles have valid, distinct names and STs), the policy decides: loading leaves
// those isolates out, logs how many, and leaves the grid as it is; refusing is the check's own
// message, as for any invalid profile.
bool Confirm(ProfileGrid& grid, Workspace& ws, bool includeST, Frontend& ui,
             MissingAllelePolicy missing = MissingAllelePolicy::Ask);

// Every allele number of the profiles must have a sequence: true when, at every locus, the
// highest allele number in the profiles (but for alleles the load left out of the alignment,
// LeftOutAlleles) is not above the highest allele with a sequence; otherwise "Sequence missing!"
// for the first locus that fails. Then every selected isolate's allele must be one the files
// hold (a file numbered by its headers may leave numbers out, the alignment leaves out alleles
// that shift the frame): the first that is not gets "Sequence missing!" naming isolate, locus
// and allele.
bool CheckProfSeqs(const Workspace& ws, Frontend& ui);

} // namespace LoadProfiles
