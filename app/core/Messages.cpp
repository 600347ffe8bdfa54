/*
 * Builds each message box the program shows as a value holding a title, its text lines and an
 * icon. Nothing here displays it. Box gives the exclamation icon unless a caller names another:
 * the questions use none, and fatal errors use the critical icon. Long lists of loci, isolates or
 * alleles are cut at fixed counts and end in "and N more", so a box stays the same size however
 * large the data set is. Names and numbers from the data are joined into the text as they are
 * passed in.
 */
#include "core/Messages.h"

#include <algorithm>

namespace Messages {

namespace {

// Messages built directly as a MessageBox below skip this helper, so they name their icon
// themselves.
MessageBox Box(std::string title, std::vector<std::string> lines,
               MessageBox::Icon icon = MessageBox::Icon::Exclamation) {
    return MessageBox{std::move(title), std::move(lines), icon};
}

// The shared last line of both invalid-FASTA messages.
const char* const kFastaHelp = "See Help files for the FASTA file format specification.";

} // namespace

// Both FASTA messages share their title and last line and differ only in their first two lines.
MessageBox InvalidFastaNoSequences(const std::string& fileName) {
    return Box("Invalid FASTA file!",
               {"Sequence file contains no sequences!",
                "File " + fileName + " contains no sequences or the file format is invalid.",
                kFastaHelp});
}

MessageBox InvalidFastaFormat(const std::string& fileName) {
    return Box("Invalid FASTA file!",
               {"Invalid FASTA file format!", "The file " + fileName + " contains invalid data.",
                kFastaHelp});
}

MessageBox FileDoesNotExist(const std::string& fileName) {
    return Box("File does not exist!", {"The sequence file " + fileName + " does not exist!"});
}

MessageBox FilenameMissing() {
    return Box("Filename missing!", {"You must enter a sequence", "filename for each locus!"});
}

MessageBox SpacesInSequences(const std::string& locusName) {
    return Box("Spaces in sequences", {"Sequences at the " + locusName + " locus contain spaces.",
                                       "Please edit the FASTA file to remove them."});
}

// The first line ends in "contains ", so the sentence runs on across lines. Example: sequence 12
// at locus adk, position 40, reads "Sequence 12 at the adk locus contains " and then "an invalid
// base at position 40.".
MessageBox InvalidBases(long sequenceNumber, const std::string& locusName, long position) {
    return Box(
        "Invalid bases in sequences",
        {"Sequence " + std::to_string(sequenceNumber) + " at the " + locusName + " locus contains ",
         "an invalid base at position " + std::to_string(position) + ".",
         "Only G,A,T,C are permitted.", "Please edit the FASTA file."});
}

MessageBox SequencesWrongLength(const std::string& sequenceName) {
    return Box("Sequences are wrong length", {"Your sequences are not all the same length!",
                                              "FASTA sequences should not contain spaces.",
                                              "Please check sequence " + sequenceName + "."});
}

MessageBox AllelesNotAligned(const std::string& locusName, const std::string& reason) {
    return Box("Alleles not aligned",
               {"The alleles of other lengths at the " + locusName + " locus could not be aligned.",
                reason});
}

// This one is a question. Example: "abcZ: 3 alleles of other lengths. Align them and remove gap
// columns?"
MessageBox AlignOtherLengths(const std::string& locusName, long otherLengths) {
    return Box("Alleles of other lengths",
               {locusName + ": " + std::to_string(otherLengths) +
                " alleles of other lengths. Align them and remove gap columns?"});
}

// Only states the limit; this function checks no name.
MessageBox LocusNameTooLong() {
    return Box("Locus name too long!", {"Locus name must be 8 characters or less!"});
}

MessageBox CannotDeleteSpecies() {
    return Box("Cannot delete species!",
               {"You cannot delete all the species!",
                "To remove this species you must create another one first."});
}

MessageBox NoLociEntered() {
    return Box("No loci entered",
               {"Your species must contain at least", "one locus.  Please add loci names."});
}

MessageBox SpeciesSure(const std::string& speciesName) {
    return Box("Are you sure?", {"This action will permanently remove information for ",
                                 "species " + speciesName + " from the initiation files. ",
                                 "Are you sure you really wish to do this?"});
}

MessageBox SpeciesExists(const std::string& speciesName) {
    return Box("Species exists!",
               {"There is already a species " + speciesName + ".", "Please choose another name."});
}

MessageBox InvalidLocusName(const std::string& locusName) {
    return Box("Invalid locus name!", {"Locus names cannot be empty or contain \",\": \"" +
                                       locusName + "\" cannot be a locus."});
}

MessageBox LocusGivenTwice(const std::string& locusName) {
    return Box("Locus given twice!", {"The locus " + locusName + " is given twice.",
                                      "Each locus can be named only once."});
}

// No icon, as a question. The species name appears twice, in the statement and in the offer to
// switch.
MessageBox SwitchToTableSpecies(const std::string& speciesName) {
    return Box(
        "Species of the table",
        {"The table's loci are those of " + speciesName + ".", "Switch to " + speciesName + "?"},
        MessageBox::Icon::None);
}

MessageBox NewSpeciesForTable(const std::vector<std::string>& loci) {
    std::string list;
    // Example: if kTableLociListed were 3, the loci adk, fumC, gyrB, icd and mdh give "adk, fumC,
    // gyrB and 2 more", while the count before the list still says 5. An empty list gives "0 loci
    // ()".
    const std::size_t listed = std::min(loci.size(), kTableLociListed);
    for (std::size_t l = 0; l < listed; ++l)
        list += (l > 0 ? ", " : "") + loci[l];
    if (loci.size() > listed)
        list += " and " + std::to_string(loci.size() - listed) + " more";
    return Box("New species",
               {"The table's " + std::to_string(loci.size()) + " loci (" + list +
                    ") are not those of any species.",
                "Create a species with these loci, in this order? Its name:"},
               MessageBox::Icon::None);
}

MessageBox InvalidPaste() {
    return Box("Invalid paste operation!", {"You cannot paste beyond the boundaries of the grid!"});
}

MessageBox InvalidDataFile() {
    return Box("Invalid data file",
               {"The data file and the number of alleles required ",
                "for the selected species do not match!", "The datafile cannot be loaded."});
}

MessageBox FilePartiallyLoaded() {
    return Box("File partially loaded!",
               {"The maximum number of strains setting is too ",
                "low to load all of this datafile. If you require all ",
                "the strains, please increase the setting and try again."});
}

// The row number goes into the text exactly as passed; no offset is added here.
MessageBox StrainNameMissing(long row) {
    return Box("Strain name missing",
               {"Row " + std::to_string(row) + " contains data but has no strain name!"});
}

MessageBox InvalidProfile(const std::string& strainName) {
    // The range 1 - 32767 is only text here; the check is made by the caller.
    return Box("Invalid Profile", {"Strain " + strainName + " contains non-numeric",
                                   "characters, missing data or values outside the",
                                   "permitted range (1 - 32767) in its profile!"});
}

MessageBox NoStrainsEntered() {
    return Box("No strains entered!", {"No strains have been entered!"});
}

MessageBox DuplicateStrainName(const std::string& strainName) {
    return Box("Duplicate strain name found",
               {"One or more of your strain names has been duplicated.",
                "This could lead to misleading analyses and is therefore",
                "not permitted.  Please edit the profiles accordingly.",
                "The following strain name has been duplicated:", strainName});
}

MessageBox NonNumericProfileData() {
    return Box(
        "Non-numeric or missing profile data",
        {"The allelic profiles contain non-numeric or", "missing data and cannot be loaded."});
}

namespace {

// "ST9805 (adk 345), ST11 (abcZ, pgm) and 12 more": the first isolates with what each lacks.
std::string IsolateList(const std::vector<IsolateMissingAlleles>& isolates) {
    const std::size_t count = isolates.size();
    std::string list;
    // Each isolate shows the loci it lacks in parentheses; an isolate with no loci listed shows
    // "()".
    const std::size_t listed = std::min(count, kMissingIsolatesListed);
    for (std::size_t i = 0; i < listed; ++i) {
        list += (i > 0 ? ", " : "") + isolates[i].isolate + " (";
        for (std::size_t l = 0; l < isolates[i].loci.size(); ++l)
            list += (l > 0 ? ", " : "") + isolates[i].loci[l];
        list += ")";
    }
    // Example: 14 isolates with a limit of 2 end the list with " and 12 more".
    if (count > listed)
        list += " and " + std::to_string(count - listed) + " more";
    return list;
}

} // namespace

MessageBox IsolatesWithMissingAlleles(const std::vector<IsolateMissingAlleles>& isolates) {
    const std::size_t count = isolates.size();
    // Singular or plural follows the count; a count of 0 reads "0 isolates have".
    return Box("Missing alleles!",
               {std::to_string(count) + (count == 1 ? " isolate has" : " isolates have") +
                    " missing alleles (empty, 0 or not a number):",
                IsolateList(isolates),
                "Load the other isolates and leave " + (count == 1 ? std::string("it") : "these") +
                    " out?"});
}

MessageBox IsolatesWithLeftOutAlleles(const std::vector<IsolateMissingAlleles>& isolates) {
    const std::size_t count = isolates.size();
    // Only a report with no question: the isolates are already deselected, and the list uses the
    // same format as the missing-alleles box.
    return Box("Isolates deselected",
               {std::to_string(count) + (count == 1 ? " isolate carries" : " isolates carry") +
                    " an allele left out of the alignment (a frame shift) and " +
                    (count == 1 ? "was" : "were") + " deselected:",
                IsolateList(isolates)});
}

MessageBox StWithMultipleProfiles(long st) {
    return Box("ST with multiple profiles found!",
               {"ST-" + std::to_string(st) + " has two different profiles ",
                "associated with it.  Data is invalid!"});
}

// Example: STs 11 and 12 give "ST-11 and ST-12 have the" and then "same profiles.  Data is
// invalid!".
MessageBox ProfileWithMultipleSts(long st, long otherSt) {
    return Box("Profile with multiple STs found!",
               {"ST-" + std::to_string(st) + " and ST-" + std::to_string(otherSt) + " have the",
                "same profiles.  Data is invalid!"});
}

MessageBox SequenceMissing(const std::string& locusName) {
    return Box("Sequence missing!", {"Profile sequence numbers at locus " + locusName,
                                     "go higher than the number of sequences present ",
                                     "in the datafile.  Please correct the profiles or ",
                                     "obtain an updated sequence datafile."});
}

MessageBox NoStrainsSelected() {
    return Box("No strains selected!",
               {"You cannot perform analyses", "without any strains selected!"});
}

MessageBox NoOrfFound(const std::string& locusName) {
    return Box("No ORF found!",
               {"Stop codons were found in every ", "reading frame of locus " + locusName});
}

// One line per locus. Example: locus adk with closed alleles 4 and 9 reads "adk: alleles 4, 9". A
// locus with no closed allele gets the sentence saying its stops lie in different alleles.
MessageBox NoOrfFoundAtLoci(const std::vector<LocusWithoutOrf>& loci) {
    std::vector<std::string> lines{"Stop codons were found in every reading frame of",
                                   "these loci; their frames were left as they were:"};
    for (const auto& locus : loci) {
        const auto& alleles = locus.closedAlleles;
        std::string line = locus.locusName + ": ";
        if (alleles.empty()) {
            line += "no allele alone, the stops lie in different alleles";
        } else {
            line += alleles.size() == 1 ? "allele " : "alleles ";
            const std::size_t listed = std::min(alleles.size(), kClosedAllelesListed);
            for (std::size_t i = 0; i < listed; ++i)
                line += (i > 0 ? ", " : "") + std::to_string(alleles[i]);
            // Example: 7 closed alleles with a limit of 5 end the line with " and 2 more".
            if (alleles.size() > listed)
                line += " and " + std::to_string(alleles.size() - listed) + " more";
        }
        lines.push_back(std::move(line));
    }
    return Box("No ORF found!", std::move(lines));
}

// The threshold of 10 informative sites is stated in the text only.
MessageBox NotEnoughInformativeSites() {
    return Box("Not enough informative sites!",
               {"One or more of the selected loci contain less",
                "than 10 informative sites.  The homplasy test cannot",
                "be performed on these loci.  These loci will be ignored."});
}

MessageBox InvalidSequenceSelection() {
    return Box("Invalid sequence selection",
               {"The selected sequences must all", "be different.  Please re-select."});
}

MessageBox InvalidRange() {
    return Box("Invalid Range",
               {"The selected nucleotide range", "is invalid.  Please re-select."});
}

MessageBox BurstGroupingFailed() {
    return Box("BURST grouping failed", {"BURST analysis is unable to", "assign STs to groups."});
}

// Launch shows this box and then returns false, so it carries the critical icon.
MessageBox ApplicationFileMissing() {
    return Box("Application file missing!",
               {"The file \"StdGeneticCode.txt\" is missing from the",
                "application directory.  Please move this file to the",
                "installation directory or re-install the software."},
               MessageBox::Icon::Critical);
}

// The caller supplies the title; the box has no icon.
MessageBox PrintDisabled(const std::string& programTitle) {
    return Box(programTitle, {"The Print command is currently disabled."}, MessageBox::Icon::None);
}

// The lines are the number, the description, the operation, one blank line as a gap, then the
// request to report the error with its data file.
MessageBox RuntimeError(int number, const std::string& description,
                        const std::string& qualifiedOperation) {
    return Box("Runtime Error!",
               {"Runtime Error " + std::to_string(number) + "!", description,
                "in sub/function " + qualifiedOperation, "",
                "Please report this error to the Tavrin developers, including the",
                "error message and, if possible, the datafile that", "you are working on."},
               MessageBox::Icon::Critical);
}

} // namespace Messages

namespace Messages {

// Both limits below, of 32767 sequences and 32767 bases, appear only as text; the checks are made
// by the caller.
MessageBox TooManySequences(const std::string& fileName) {
    return Box("Too many sequences!",
               {"The sequence file " + fileName + " holds more than 32767 sequences.",
                "A sequence file can hold at most 32767 sequences."});
}

MessageBox SequenceTooLong(const std::string& fileName) {
    return Box("Sequence too long!",
               {"The sequence file " + fileName + " holds a sequence longer than 32767 bases.",
                "Sequences can be at most 32767 bases long."});
}

// The allele number arrives as text and goes into both messages unchanged.
MessageBox DuplicateAlleleNumber(const std::string& fileName, const std::string& number) {
    return Box("Duplicate allele number!",
               {"The sequence file " + fileName + " holds allele " + number + " twice.",
                "Each allele number may be used only once.", "Please edit the FASTA file."});
}

MessageBox AlleleNumberOutOfRange(const std::string& fileName, const std::string& number) {
    return Box("Invalid allele number!",
               {"The sequence file " + fileName + " numbers a sequence " + number + ".",
                "Allele numbers must lie in the permitted range (1 - 32767).",
                "Please edit the FASTA file."});
}

// Unlike SequenceMissing, this names the strain, the locus and the allele number at fault.
MessageBox AlleleSequenceMissing(const std::string& strainName, const std::string& locusName,
                                 long allele) {
    return Box("Sequence missing!",
               {"Strain " + strainName + " has allele " + std::to_string(allele) + " at locus " +
                    locusName + ",",
                "but the sequence datafile holds no sequence of that number.",
                "Please correct the profiles or ", "obtain an updated sequence datafile."});
}

MessageBox InvalidGeneticCode(const std::string& fileName, const std::string& problem) {
    return Box("Invalid genetic code file!",
               {"The genetic code file " + fileName + " is invalid:", problem,
                "It must hold a record for each of the 64 codons: first, second and",
                "third base (G, A, T or C), three-letter code, one-letter code.",
                "Please re-install the software."});
}

// Built directly, with a fixed title and no icon.
MessageBox ErrorCreatingMetafile() {
    return MessageBox{"Tavrin", {"Error creating metafile."}, MessageBox::Icon::None};
}

// The detail line is added only when it is not empty, so the box holds two or three lines.
MessageBox LibraryMissing(const std::string& libraryPath, const std::string& detail) {
    std::vector<std::string> lines = {"The library " + libraryPath + " could not be loaded."};
    if (!detail.empty())
        lines.push_back(detail);
    lines.push_back("Please re-install the software.");
    return MessageBox{"Library missing!", std::move(lines), MessageBox::Icon::Exclamation};
}

MessageBox LibraryFunctionMissing(const std::string& libraryPath, const std::string& functionName) {
    return MessageBox{"Library damaged!",
                      {"The library " + libraryPath + " has no function " + functionName + ".",
                       "Please re-install the software."},
                      MessageBox::Icon::Exclamation};
}

// Example: a definition of 8 with 7 loci reads "Group members must share between 1 and 7 loci;"
// and then "8 is not possible with 7 loci.".
MessageBox InvalidGroupDefinition(int groupDefinition, int numLoci) {
    return MessageBox{
        "Invalid group definition",
        {"Group members must share between 1 and " + std::to_string(numLoci) + " loci;",
         std::to_string(groupDefinition) + " is not possible with " + std::to_string(numLoci) +
             " loci."},
        MessageBox::Icon::Exclamation};
}

MessageBox FileNotRead(const std::string& path) {
    return Box("File not loaded!", {"The file " + path + " could not be read.",
                                    "Please check that it exists and that you may read it."});
}

MessageBox FileNotSaved(const std::string& path) {
    return Box("File not saved!", {"The file " + path + " could not be written.",
                                   "Please choose another file name or folder."});
}

MessageBox UnknownLocus(const std::string& locusName) {
    return Box("Unknown locus!", {"The species has no locus named " + locusName + "."});
}

// noLocus picks between the two reasons: either no locus is ticked, or neither kind of fragment
// is.
MessageBox NothingTickedForSawyers(bool noLocus) {
    if (noLocus)
        return Box("Nothing to test!",
                   {"No locus is ticked.", "Tick the loci to test with Sawyer's Test."});
    return Box("Nothing to test!", {"Neither kind of fragments is ticked.",
                                    "Tick Condensed, Uncondensed or both for Sawyer's Test."});
}

MessageBox UnknownColourField(const std::string& field) {
    return Box("Unknown field!", {"The profile table has no column named " + field + ".",
                                  "Colour by one of its metadata columns, or by group."});
}

// The minimum of three strains is stated in the text only.
MessageBox TooFewStrainsForIndexOfAssociation() {
    return Box("Too few strains selected!", {"You cannot calculate the Index of Association",
                                             "with fewer than three strains selected!"});
}

// Both numbers come from the caller. Example: 5000 strains needing 95 MB read "The distances
// between 5000 strains need about 95 MB of memory,".
MessageBox NotEnoughMemoryForTree(long isolates, long megabytes) {
    return Box("Not enough memory!",
               {"The distances between " + std::to_string(isolates) + " strains need about " +
                    std::to_string(megabytes) + " MB of memory,",
                "more than this computer can give.", "Please select fewer strains."});
}

} // namespace Messages
