#pragma once

#include "core/Frontend.h"

#include <cstddef>
#include <string>
#include <vector>

// The catalogue of every message box of the program, one function per message. Values are
// inserted as given; numbers are plain decimal.
namespace Messages {

// Sequence files
MessageBox InvalidFastaNoSequences(const std::string& fileName);
MessageBox InvalidFastaFormat(const std::string& fileName);
MessageBox FileDoesNotExist(const std::string& fileName);
MessageBox FilenameMissing();
MessageBox SpacesInSequences(const std::string& locusName);
MessageBox InvalidBases(long sequenceNumber, const std::string& locusName, long position);
MessageBox SequencesWrongLength(const std::string& sequenceName);
// Alleles of other lengths that were to be aligned with MAFFT and were not: reason says why (MAFFT
// missing and how to install it, or that it failed, its errors being in the log).
MessageBox AllelesNotAligned(const std::string& locusName, const std::string& reason);
// The question before alleles of other lengths are aligned (Yes aligns, No refuses the file).
MessageBox AlignOtherLengths(const std::string& locusName, long otherLengths);
// Species and loci
MessageBox LocusNameTooLong();
MessageBox CannotDeleteSpecies();
MessageBox NoLociEntered();
MessageBox SpeciesSure(const std::string& speciesName);
MessageBox SpeciesExists(const std::string& speciesName);
MessageBox InvalidLocusName(const std::string& locusName);
MessageBox LocusGivenTwice(const std::string& locusName);
// A profile table whose heading names the loci of another species than the current one: the
// question whether to switch to it.
MessageBox SwitchToTableSpecies(const std::string& speciesName);
// A profile table whose heading names loci of no species: the question that asks for the name
// of a new species with those loci (the first kTableLociListed of them named).
MessageBox NewSpeciesForTable(const std::vector<std::string>& loci);
inline constexpr std::size_t kTableLociListed = 20;
// Profile table
MessageBox InvalidPaste();
MessageBox InvalidDataFile();
MessageBox FilePartiallyLoaded();
MessageBox StrainNameMissing(long row);
MessageBox InvalidProfile(const std::string& strainName);
MessageBox NoStrainsEntered();
MessageBox DuplicateStrainName(const std::string& strainName);
MessageBox NonNumericProfileData();
// An isolate of the profile table with missing alleles, and the loci where they are missing.
struct IsolateMissingAlleles {
    std::string isolate;
    std::vector<std::string> loci;
};
// The question whether to load the table without the isolates that have missing alleles: how
// many there are, and the first kMissingIsolatesListed of them with their loci.
inline constexpr std::size_t kMissingIsolatesListed = 5;
MessageBox IsolatesWithMissingAlleles(const std::vector<IsolateMissingAlleles>& isolates);
// Isolates deselected after a sequence load, as an allele of theirs was left out of the alignment;
// loci hold "LOCUS ALLELE".
MessageBox IsolatesWithLeftOutAlleles(const std::vector<IsolateMissingAlleles>& isolates);
MessageBox StWithMultipleProfiles(long st);
MessageBox ProfileWithMultipleSts(long st, long otherSt);
MessageBox SequenceMissing(const std::string& locusName);
// Analyses
MessageBox NoStrainsSelected();
MessageBox NoOrfFound(const std::string& locusName);
// One locus the reading-frame detection could not set, with the alleles that have a stop codon in
// every frame (empty when the stops lie in different alleles).
struct LocusWithoutOrf {
    std::string locusName;
    std::vector<long> closedAlleles;
    bool operator==(const LocusWithoutOrf&) const = default;
};
// Every locus the detection could not set, in one box: a line per locus, at most
// kClosedAllelesListed alleles each.
inline constexpr std::size_t kClosedAllelesListed = 10;
MessageBox NoOrfFoundAtLoci(const std::vector<LocusWithoutOrf>& loci);
MessageBox NotEnoughInformativeSites();
MessageBox InvalidSequenceSelection();
MessageBox InvalidRange();
MessageBox BurstGroupingFailed();
// Shell
MessageBox ApplicationFileMissing();
MessageBox PrintDisabled(const std::string& programTitle);
MessageBox RuntimeError(int number, const std::string& description,
                        const std::string& qualifiedOperation);

} // namespace Messages

// Messages of our own: files beyond what the data set can hold, a damaged genetic code file, the
// drawing that cannot be saved, the analysis libraries that cannot be loaded, a group definition
// the loci cannot have, files that cannot be read or written, a selection too small for the index
// of association and one too large for the memory of a clustering.
namespace Messages {

MessageBox TooManySequences(const std::string& fileName);
MessageBox SequenceTooLong(const std::string& fileName);
// Allele numbers taken from a file's headers: one used twice, one outside 1..32767 (number as the
// header writes it).
MessageBox DuplicateAlleleNumber(const std::string& fileName, const std::string& number);
MessageBox AlleleNumberOutOfRange(const std::string& fileName, const std::string& number);
// An isolate's allele that the locus' sequence file leaves out (a number the database retired).
MessageBox AlleleSequenceMissing(const std::string& strainName, const std::string& locusName,
                                 long allele);
MessageBox InvalidGeneticCode(const std::string& fileName, const std::string& problem);

// "Error creating metafile." in a plain box under the program's title.
MessageBox ErrorCreatingMetafile();
// detail is what the system loader said.
MessageBox LibraryMissing(const std::string& libraryPath, const std::string& detail);
MessageBox LibraryFunctionMissing(const std::string& libraryPath, const std::string& functionName);
MessageBox InvalidGroupDefinition(int groupDefinition, int numLoci);
// A locus named in a batch setting that the species does not have.
MessageBox UnknownLocus(const std::string& locusName);
// Sawyer's test with no locus ticked (noLocus), or with neither kind of fragments.
MessageBox NothingTickedForSawyers(bool noLocus);
// A column to colour a picture by that the profile table does not have.
MessageBox UnknownColourField(const std::string& field);
// The index of association divides by the number of pairs less one.
MessageBox TooFewStrainsForIndexOfAssociation();
// The distances of a clustering do not fit in memory; megabytes is what they need.
MessageBox NotEnoughMemoryForTree(long isolates, long megabytes);

// A file the user chose (or one of the program's own) that cannot be read, or written (a
// read-only folder, a full disk).
MessageBox FileNotRead(const std::string& path);
MessageBox FileNotSaved(const std::string& path);

} // namespace Messages
