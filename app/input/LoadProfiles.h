#pragma once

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

// The dialog's OK: check, copy, select every isolate. includeST is the dialog's ST option, which
// becomes the data set's once the table is loaded. On failure the data set is left as it was.
bool Confirm(ProfileGrid& grid, Workspace& ws, bool includeST, Frontend& ui);

// Every allele number of the profiles must have a sequence: true when, at every locus, the
// highest allele number in the profiles is not above the highest allele with a sequence;
// otherwise "Sequence missing!" for the first locus that fails. Then every isolate's allele must
// be one the file holds (a file numbered by its headers may leave numbers out): the first that is
// not gets "Sequence missing!" naming isolate, locus and allele.
bool CheckProfSeqs(const Workspace& ws, Frontend& ui);

} // namespace LoadProfiles
