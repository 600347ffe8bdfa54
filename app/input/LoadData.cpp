#include "input/LoadData.h"

#include "core/Frontend.h"
#include "core/GeneticCode.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/TextCase.h"
#include "core/Workspace.h"
#include "input/AlignedFile.h"
#include "input/AlleleAlignment.h"
#include "input/FastaReader.h"
#include "platform/AppError.h"
#include "platform/GzipFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <utility>

namespace LoadData {

namespace {

// The parsed file (gzip-compressed files uncompressed), or nothing when the path is not a regular
// file (missing, a folder, a name the system rejects). damaged is set for gzip data that does not
// uncompress, which is then read as no file. A file that exists but cannot be read is an
// unexpected error.
std::optional<FastaContent> ReadFasta(const std::string& path, bool* damaged = nullptr) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::string text;
    switch (GzipFile::ReadWhole(path, text)) {
    case GzipFile::Status::Ok:
        return ParseFasta(text);
    case GzipFile::Status::Damaged:
        if (damaged != nullptr)
            *damaged = true;
        return std::nullopt;
    case GzipFile::Status::NotRead:
        break;
    }
    throw AppError(AppError::kPathFileAccess, "Path/File access error: " + path);
}

// The name of the file as the user sees it in a folder, for the lines that say where a problem is.
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The checks made before any sequence is looked at: the file exists (and, compressed, uncompresses)
// and holds a number of sequences, and a first length, that the data set can hold.
bool CheckFileShape(const std::optional<FastaContent>& file, bool damaged, const std::string& path,
                    Frontend& ui) {
    if (damaged) {
        ui.Log(FileName(path) + ": the gzip data is damaged or cut short and does not uncompress");
        ui.ShowMessage(Messages::InvalidFastaFormat(path));
        return false;
    }
    if (!file) {
        ui.ShowMessage(Messages::FileDoesNotExist(path));
        return false;
    }
    if (file->Count() == 0) {
        ui.ShowMessage(Messages::InvalidFastaNoSequences(path));
        return false;
    }
    if (file->Count() > kMaxSequences) {
        ui.ShowMessage(Messages::TooManySequences(path));
        return false;
    }
    if (file->FirstLength() > kMaxSequenceLength) {
        ui.ShowMessage(Messages::SequenceTooLong(path));
        return false;
    }
    return true;
}

// The allele numbers of the file's records; false, with the message, when its headers number
// them in a way the data set cannot hold.
bool CheckNumbers(const AlleleNumbers& numbers, const std::string& path, Frontend& ui) {
    switch (numbers.problem) {
    case AlleleNumbers::Problem::None:
        return true;
    case AlleleNumbers::Problem::Duplicate:
        ui.ShowMessage(Messages::DuplicateAlleleNumber(path, numbers.badNumber));
        return false;
    case AlleleNumbers::Problem::OutOfRange:
        ui.ShowMessage(Messages::AlleleNumberOutOfRange(path, numbers.badNumber));
        return false;
    }
    return false;
}

// Moves each record to its allele number's place in alleles (1-based, already sized to the
// highest number), leaving "" where the file has no such allele.
template <class Row>
void PlaceAlleles(FastaContent& file, const AlleleNumbers& numbers, Row alleles) {
    for (std::size_t a = 0; a < file.sequences.size(); ++a)
        alleles[numbers.Of(a) - 1] = std::move(file.sequences[a]);
}

std::string Bases(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " base" : " bases");
}

// The messages of the checks name a position or a sequence but not always the cause; these log
// lines say what the file holds there, so the user knows what to look for.
// firstAllele is the number of the file's first record, whose length every other must have.
std::string LengthCause(const std::string& path, long allele, std::size_t length, long firstAllele,
                        std::size_t firstLength) {
    return FileName(path) + ": allele " + std::to_string(allele) + " is " + Bases(length) +
           " long, allele " + std::to_string(firstAllele) + " is " + std::to_string(firstLength);
}

// A character that an editor does not show as itself, or "" for one that it shows.
std::string InvisibleCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\t')
        return "a tab";
    if (c == '\0')
        return "a NUL byte";
    if (code < 32 || code == 127)
        return "the control character " + std::to_string(code);
    if (code >= 128)
        return "the non-ASCII byte " + std::to_string(code);
    return "";
}

// Why position p (from 1) of sequence a (from 1) is not a base, when the message alone would
// mislead: a ">" is a header line that did not start in the first column and so joined two
// alleles; a character that does not show is named. Other characters are plain to see at the
// position the message gives.
std::string InvalidBaseCause(const std::string& path, long a, const std::string& s, std::size_t p) {
    const std::string where = FileName(path) + ": allele " + std::to_string(a) + " has ";
    const char c = s[p - 1];
    if (c == '>')
        return where + "\">\" at position " + std::to_string(p) +
               ": a header line that does not start with \">\" is read as sequence";
    if (const std::string name = InvisibleCharacter(c); !name.empty())
        return where + name + " at position " + std::to_string(p) +
               ", which most editors do not show";
    return "";
}

// Shows a check's message, after the log line with its cause when there is one.
void Refuse(Frontend& ui, const MessageBox& box, const std::string& cause = "") {
    if (!cause.empty())
        ui.Log(cause);
    ui.ShowMessage(box);
}

// The checks of a file's sequences in the order the user is told about them. Bases are checked
// over the first sequence's length in multi-locus mode only; a sequence that ends before that
// length with valid bases is reported there as a wrong length (its end is not an invalid base),
// so the first problem in file order is the one shown. A longer sequence is a wrong length too,
// found after every base has passed.
// Messages and log lines name each record by its allele number.
bool CheckSequences(const FastaContent& file, const AlleleNumbers& numbers, const std::string& path,
                    const std::string& locus, bool checkBases, Frontend& ui) {
    if (file.endsOnHeader) {
        Refuse(ui, Messages::InvalidFastaFormat(path),
               FileName(path) + ": the last line is a header line with no sequence after it");
        return false;
    }
    const auto& seqs = file.sequences;
    for (const auto& s : seqs)
        if (static_cast<long>(s.size()) > kMaxSequenceLength) {
            ui.ShowMessage(Messages::SequenceTooLong(path));
            return false;
        }
    for (std::size_t a = 0; a < seqs.size(); ++a)
        if (const auto space = seqs[a].find(' '); space != std::string::npos) {
            Refuse(ui, Messages::SpacesInSequences(locus),
                   FileName(path) + ": allele " + std::to_string(numbers.Of(a)) +
                       " has a space at position " + std::to_string(space + 1));
            return false;
        }
    const std::size_t length = seqs.front().size();
    const auto name = [&](std::size_t a) { return locus + std::to_string(numbers.Of(a)); };
    const auto lengthCause = [&](std::size_t a) {
        return LengthCause(path, numbers.Of(a), seqs[a].size(), numbers.Of(0), length);
    };
    if (checkBases)
        for (std::size_t a = 0; a < seqs.size(); ++a) {
            const std::string& s = seqs[a];
            const std::size_t checked = std::min(s.size(), length);
            std::size_t p = 0;
            while (p < checked && BaseIndex(s[p]) != 0)
                ++p;
            if (p == s.size() && p < length) {
                Refuse(ui, Messages::SequencesWrongLength(name(a)), lengthCause(a));
                return false;
            }
            if (p < length) {
                Refuse(ui, Messages::InvalidBases(numbers.Of(a), locus, static_cast<long>(p) + 1),
                       InvalidBaseCause(path, numbers.Of(a), s, p + 1));
                return false;
            }
        }
    for (std::size_t a = 0; a < seqs.size(); ++a)
        if (seqs[a].size() != length) {
            Refuse(ui, Messages::SequencesWrongLength(name(a)), lengthCause(a));
            return false;
        }
    return true;
}

std::string SuccessLine(const std::string& locus, const std::string& path, long n, long m) {
    return "Locus " + locus + "; " + "File " + path + " successfully loaded.  " +
           std::to_string(n) + " sequences of " + std::to_string(m) + " bp length read.";
}

// A failure while reading leaves no status text and no progress behind.
void EndReading(Frontend& ui) {
    ui.SetStatus("");
    ui.SetProgress(0);
}

// The multi-locus members of the data set, built apart from it and swapped in whole once every
// file has passed, so that a failure or an exception part way leaves the data set as it was.
struct MultiLocusSequences {
    Mat1<std::string> Seq;
    Vec1<int16_t> LocusNumSeqs;
    Vec1<int16_t> LocusSeqLength;
    Vec1<int16_t> ReadingFrame;
    Vec1<std::vector<int>> LeftOutAlleles;
    int16_t MaxNumSeqs = 0;
    int16_t MaxSeqLength = 0;

    void SwapWith(Workspace& ws) noexcept {
        std::swap(Seq, ws.Seq);
        std::swap(LeftOutAlleles, ws.LeftOutAlleles);
        std::swap(LocusNumSeqs, ws.LocusNumSeqs);
        std::swap(LocusSeqLength, ws.LocusSeqLength);
        std::swap(ReadingFrame, ws.ReadingFrame);
        std::swap(MaxNumSeqs, ws.MaxNumSeqs);
        std::swap(MaxSeqLength, ws.MaxSeqLength);
    }
};

struct SingleLocusSequences {
    Vec1<std::string> SingleSeq;
    Vec1<bool> SingleAlleleSelected;
    int16_t SingleNumSeqs = 0;
    int16_t SingleSeqLength = 0;
    std::string SingleLocusName;
    std::string SingleSeqFileName;

    void SwapWith(Workspace& ws) noexcept {
        std::swap(SingleSeq, ws.SingleSeq);
        std::swap(SingleAlleleSelected, ws.SingleAlleleSelected);
        std::swap(SingleNumSeqs, ws.SingleNumSeqs);
        std::swap(SingleSeqLength, ws.SingleSeqLength);
        std::swap(SingleLocusName, ws.SingleLocusName);
        std::swap(SingleSeqFileName, ws.SingleSeqFileName);
    }
};

// The aligned alleles of source kept from an earlier load: beside it, or in the program's own
// folder when the source's folder could not be written.
std::optional<std::vector<AlleleAlignment::Allele>>
ReadAlignedFile(const std::string& source, const std::string& ownFolder,
                const std::vector<long>& sourceNumbers, std::string& path) {
    for (const std::string& folder : {std::string(), ownFolder}) {
        path = AlignedFile::PathFor(source, folder);
        if (auto alleles = AlignedFile::ReadIfCurrent(path, source, sourceNumbers))
            return alleles;
    }
    path.clear();
    return std::nullopt;
}

// Keeps the aligned alleles beside their source, or in the program's own folder when that cannot
// be written; the path written, or "" (the log says why).
std::string WriteAlignedFile(const std::string& source, const std::string& ownFolder,
                             const std::string& locus,
                             const std::vector<AlleleAlignment::Allele>& alleles, Frontend& ui) {
    const std::string beside = AlignedFile::PathFor(source);
    std::string why = AlignedFile::Write(beside, locus, alleles);
    if (why.empty())
        return beside;
    std::error_code ec;
    const std::string own = AlignedFile::PathFor(source, ownFolder);
    std::filesystem::create_directories(ownFolder, ec);
    if (const std::string ownWhy = AlignedFile::Write(own, locus, alleles); ownWhy.empty())
        return own;
    ui.Log(locus + ": the aligned alleles could not be kept (" + why + ")");
    return "";
}

// Brings a locus whose alleles differ in length to one length with MAFFT, replacing the file's
// records by the aligned alleles (an allele left out for a frame shift is then absent, as a number
// the file skips is), or by those of the aligned file an earlier load kept. False, with the
// message, when they could not be aligned. note receives what was done.
bool AlignLocus(FastaContent& file, AlleleNumbers& numbers, const std::string& path,
                const std::string& locus, const Workspace& ws, AlignLengths align, Frontend& ui,
                LocusAlignment& note) {
    const auto& seqs = file.sequences;
    if (std::all_of(seqs.begin(), seqs.end(),
                    [&](const std::string& s) { return s.size() == seqs.front().size(); }))
        return true;
    std::vector<AlleleAlignment::Allele> alleles;
    std::vector<long> sourceNumbers;
    for (std::size_t a = 0; a < seqs.size(); ++a) {
        alleles.push_back({numbers.Of(a), seqs[a]});
        sourceNumbers.push_back(numbers.Of(a));
    }
    const std::string ownFolder = ws.ConfigPath + "aligned/";
    note.locus = locus;
    note.commonLength = AlleleAlignment::CommonLength(alleles);
    std::vector<AlleleAlignment::Allele> aligned;
    if (auto kept = ReadAlignedFile(path, ownFolder, sourceNumbers, note.alignedFile)) {
        // The user chose to align this file before; its alignment is read back as it was made.
        aligned = std::move(*kept);
        note.reused = true;
        ui.Log(locus + ": aligned alleles read from " + note.alignedFile);
    } else {
        if (align == AlignLengths::Ask) {
            const auto other = std::count_if(alleles.begin(), alleles.end(), [&](const auto& a) {
                return a.sequence.size() != note.commonLength;
            });
            // No: the file is checked as it stands, and refused for its first wrong length.
            if (!ui.AskYesNo(Messages::AlignOtherLengths(locus, static_cast<long>(other))))
                return true;
        }
        AlleleAlignment::Options options;
        options.tempFolder = ws.TempPath;
        // Stop ends MAFFT at once; the stop itself is raised once the child has been reaped.
        options.stopRequested = [&ui] {
            try {
                ui.Yield();
                return false;
            } catch (const CommandStopped&) {
                return true;
            }
        };
        ui.SetStatus("Aligning the alleles of " + locus + " with MAFFT ...");
        // The load sets every reading frame to 1, which need not be the locus's (aroE of
        // Neisseria reads from its second base): the frame with the fewest stop codons gives the
        // amino acids.
        auto result =
            AlleleAlignment::Align(alleles, AlleleAlignment::FewestStopsFrame(alleles), options);
        if (result.status == AlleleAlignment::Status::Stopped)
            throw CommandStopped();
        if (!result.leftOutMessage.empty())
            ui.Log(locus + ": " + result.leftOutMessage);
        if (result.status == AlleleAlignment::Status::MafftMissing ||
            result.status == AlleleAlignment::Status::Failed) {
            if (!result.log.empty())
                ui.Log(locus + ": " + result.log);
            EndReading(ui);
            ui.ShowMessage(Messages::AllelesNotAligned(locus, result.message));
            return false;
        }
        if (!result.misalignedMessage.empty())
            ui.Log(locus + ": " + result.misalignedMessage);
        if (result.status == AlleleAlignment::Status::Aligned)
            ui.Log(AlleleAlignment::Summary(locus, result));
        note.aligned = result.aligned;
        note.removedPositions = result.removedPositions;
        aligned = std::move(result.alleles);
        note.alignedFile = WriteAlignedFile(path, ownFolder, locus, aligned, ui);
    }
    std::vector<long> kept;
    for (const auto& allele : aligned)
        kept.push_back(allele.number);
    std::sort(kept.begin(), kept.end());
    for (const long n : sourceNumbers)
        if (!std::binary_search(kept.begin(), kept.end(), n))
            note.leftOut.push_back(n);
    std::sort(note.leftOut.begin(), note.leftOut.end());
    note.length = aligned.empty() ? 0 : aligned.front().sequence.size();
    file.sequences.clear();
    file.headers.clear();
    numbers.numbers.clear();
    for (auto& allele : aligned) {
        file.headers.push_back(locus + "_" + std::to_string(allele.number));
        file.sequences.push_back(std::move(allele.sequence));
        numbers.numbers.push_back(allele.number);
    }
    return true;
}

} // namespace

long CountSequences(const std::string& path) {
    const auto file = ReadFasta(path);
    return file ? file->Count() : 0;
}

long SequenceLength(const std::string& path) {
    const auto file = ReadFasta(path);
    return file ? file->FirstLength() : 0;
}

bool LoadSingleLocus(Workspace& ws, Frontend& ui, const std::string& path,
                     const std::string& locusName) {
    bool damaged = false;
    auto file = ReadFasta(path, &damaged);
    if (!CheckFileShape(file, damaged, path, ui))
        return false;
    const AlleleNumbers numbers = NumberAlleles(*file);
    if (!CheckNumbers(numbers, path, ui))
        return false;
    const long n = file->Count();
    const long highest = numbers.Highest(n);
    const long length = file->FirstLength();

    ui.PlaceProgressBar(true);
    ui.SetProgressMax(static_cast<int>(n));
    ui.SetProgress(0);
    ui.SetStatus("Loading sequence data ...");
    ui.SetProgress(static_cast<int>(n));
    EndReading(ui);

    if (!CheckSequences(*file, numbers, path, locusName, false, ui))
        return false;

    SingleLocusSequences fresh;
    fresh.SingleNumSeqs = static_cast<int16_t>(highest);
    fresh.SingleSeqLength = static_cast<int16_t>(length);
    fresh.SingleSeq.Resize(highest);
    PlaceAlleles(*file, numbers, fresh.SingleSeq.begin());
    // An allele the file leaves out is not there to select.
    fresh.SingleAlleleSelected.Resize(highest, false);
    for (std::size_t a = 0; a < static_cast<std::size_t>(n); ++a)
        fresh.SingleAlleleSelected(numbers.Of(a)) = true;
    fresh.SingleLocusName = locusName;
    fresh.SingleSeqFileName = path;
    fresh.SwapWith(ws);
    ui.Log(SuccessLine(locusName, path, n, length));
    return true;
}

bool LoadMultiLocus(Workspace& ws, Frontend& ui, const std::vector<std::string>& files,
                    AlignLengths align, std::vector<LocusAlignment>* alignments) {
    const long numLoci = static_cast<long>(files.size());
    if (numLoci != ws.NumLoci)
        throw AppError(AppError::kInternal, "Sequence file list does not match the loci");

    std::vector<FastaContent> parsed;
    std::vector<AlleleNumbers> numbering;
    std::vector<LocusAlignment> notes(files.size());
    parsed.reserve(files.size());
    numbering.reserve(files.size());
    long maxNumSeqs = 0;
    long maxSeqLength = 0;
    for (const auto& path : files) {
        bool damaged = false;
        auto file = ReadFasta(path, &damaged);
        if (!CheckFileShape(file, damaged, path, ui))
            return false;
        AlleleNumbers numbers = NumberAlleles(*file);
        if (!CheckNumbers(numbers, path, ui))
            return false;
        if (align != AlignLengths::Never &&
            !AlignLocus(*file, numbers, path, ws.LocusNames(static_cast<long>(parsed.size()) + 1),
                        ws, align, ui, notes[parsed.size()]))
            return false;
        maxNumSeqs = std::max(maxNumSeqs, numbers.Highest(file->Count()));
        numbering.push_back(std::move(numbers));
        maxSeqLength = std::max(maxSeqLength, file->FirstLength());
        parsed.push_back(std::move(*file));
    }

    ui.PlaceProgressBar(true);
    ui.SetProgress(0);
    ui.SetProgressMax(numLoci > 1 ? static_cast<int>(numLoci - 1) : 1);
    ui.SetStatus("Loading sequence data ...");
    for (long l = 1; l <= numLoci; ++l) {
        ui.SetProgress(static_cast<int>(l - 1));
        if (!CheckSequences(parsed[static_cast<std::size_t>(l - 1)],
                            numbering[static_cast<std::size_t>(l - 1)],
                            files[static_cast<std::size_t>(l - 1)], ws.LocusNames(l), true, ui)) {
            EndReading(ui);
            return false;
        }
    }
    EndReading(ui);

    MultiLocusSequences fresh;
    fresh.MaxNumSeqs = static_cast<int16_t>(maxNumSeqs);
    fresh.MaxSeqLength = static_cast<int16_t>(maxSeqLength);
    fresh.LocusNumSeqs.Resize(numLoci);
    fresh.LocusSeqLength.Resize(numLoci);
    fresh.ReadingFrame.Resize(numLoci, 1);
    fresh.LeftOutAlleles.Resize(numLoci);
    for (long l = 1; l <= numLoci; ++l)
        for (const long a : notes[static_cast<std::size_t>(l - 1)].leftOut)
            fresh.LeftOutAlleles(l).push_back(static_cast<int>(a));
    fresh.Seq.Resize(numLoci, maxNumSeqs);
    // LocusNumSeqs is the highest allele number, so that every allele a <= LocusNumSeqs(l) has
    // its place Seq(l, a); the success line counts the sequences the file held.
    std::vector<long> counts;
    for (long l = 1; l <= numLoci; ++l) {
        auto& file = parsed[static_cast<std::size_t>(l - 1)];
        const auto& numbers = numbering[static_cast<std::size_t>(l - 1)];
        counts.push_back(file.Count());
        fresh.LocusNumSeqs(l) = static_cast<int16_t>(numbers.Highest(file.Count()));
        fresh.LocusSeqLength(l) = static_cast<int16_t>(file.FirstLength());
        PlaceAlleles(file, numbers, fresh.Seq.Row(l));
    }
    fresh.SwapWith(ws);

    // Only now is every locus loaded: a failure at a later locus leaves the data set as it was,
    // and the log must not say that the loci before it were loaded.
    for (long l = 1; l <= numLoci; ++l)
        ui.Log(SuccessLine(ws.LocusNames(l), files[static_cast<std::size_t>(l - 1)],
                           counts[static_cast<std::size_t>(l - 1)], ws.LocusSeqLength(l)));
    if (alignments != nullptr) {
        alignments->clear();
        for (auto& note : notes)
            if (!note.locus.empty())
                alignments->push_back(std::move(note));
    }
    return true;
}

LocusNameCheck CheckLocusName(std::string_view name) {
    if (name.empty() || SameText(name, kLocusNamePrompt))
        return LocusNameCheck::Missing;
    if (name.size() > 8)
        return LocusNameCheck::TooLong;
    return LocusNameCheck::Ok;
}

SingleLocusOutcome LoadSingleLocusFile(Workspace& ws, Frontend& ui, const std::string& path,
                                       const std::string& locusName) {
    // The commands that use the file are off while it loads; a load that stops gives the file
    // loaded before back, as the data set still holds it.
    const bool wasLoaded = ws.SingleLocusLoaded;
    ws.SingleLocusLoaded = false;
    ui.MenuEnable(DataState::Of(ws));
    SingleLocusOutcome outcome = SingleLocusOutcome::Refused;
    switch (CheckLocusName(locusName)) {
    case LocusNameCheck::Missing:
        outcome = SingleLocusOutcome::NameMissing;
        break;
    case LocusNameCheck::TooLong:
        ui.ShowMessage(Messages::LocusNameTooLong());
        break;
    case LocusNameCheck::Ok:
        if (LoadSingleLocus(ws, ui, path, locusName) && ws.SingleNumSeqs >= 1)
            outcome = SingleLocusOutcome::Loaded;
        break;
    }
    ws.SingleLocusLoaded = outcome == SingleLocusOutcome::Loaded || wasLoaded;
    ui.MenuEnable(DataState::Of(ws));
    return outcome;
}

bool LoadSequenceFiles(Workspace& ws, Frontend& ui, const std::vector<std::string>& files,
                       AlignLengths align, std::vector<LocusAlignment>* alignments) {
    const bool wasLoaded = ws.SequencesLoaded;
    ws.SequencesLoaded = false;
    ui.MenuEnable(DataState::Of(ws));
    bool loaded = false;
    if (AnyFileMissing(files))
        ui.ShowMessage(Messages::FilenameMissing());
    else
        try {
            loaded = LoadMultiLocus(ws, ui, files, align, alignments);
        } catch (...) {
            // Stopped (while MAFFT aligns) or failed part way: the data set still holds the
            // sequences loaded before, and they stay usable.
            ws.SequencesLoaded = wasLoaded;
            ui.MenuEnable(DataState::Of(ws));
            throw;
        }
    // The settings keep the list of the last load that succeeded, so the next session offers
    // files that load.
    if (loaded)
        SaveFileList(ws, files);
    ws.SequencesLoaded = loaded || wasLoaded;
    if (loaded && ws.ProfilesLoaded)
        DeselectLeftOut(ws, ui);
    ui.MenuEnable(DataState::Of(ws));
    return loaded;
}

bool LoadSequenceFiles(Session& session, const std::vector<std::string>& files,
                       AlignLengths align) {
    std::vector<LocusAlignment> alignments;
    const bool loaded = LoadSequenceFiles(session.ws, session.ui, files, align, &alignments);
    if (loaded) {
        // What reproduces the sections that follow: these files, aligned as they were.
        session.inputs.sequences = files;
        session.inputs.alignLengths = !alignments.empty();
    }
    if (loaded && !alignments.empty())
        ReportAlignments(session, alignments);
    return loaded;
}

long DeselectLeftOut(Workspace& ws, Frontend& ui) {
    if (ws.LeftOutAlleles.Size() != ws.NumLoci)
        return 0;
    std::vector<Messages::IsolateMissingAlleles> deselected;
    for (int s = 1; s <= ws.NumStrains; ++s) {
        if (!ws.StrainSelected(s))
            continue;
        Messages::IsolateMissingAlleles isolate{ws.StrainName(s), {}};
        for (int l = 1; l <= ws.NumLoci; ++l) {
            const auto& out = ws.LeftOutAlleles(l);
            if (std::binary_search(out.begin(), out.end(), static_cast<int>(ws.Profile(s, l))))
                isolate.loci.push_back(ws.LocusNames(l) + " " + std::to_string(ws.Profile(s, l)));
        }
        if (!isolate.loci.empty()) {
            ws.StrainSelected(s) = false;
            deselected.push_back(std::move(isolate));
        }
    }
    if (!deselected.empty())
        ui.ShowMessage(Messages::IsolatesWithLeftOutAlleles(deselected));
    return static_cast<long>(deselected.size());
}

std::vector<std::string> ReadFileList(const Workspace& ws) {
    std::vector<std::string> files = Settings::ReadFileList(ws.IniPath, ws.CurrentSpecies);
    files.resize(static_cast<std::size_t>(std::max<int>(ws.NumLoci, 0)), Settings::kNoFile);
    return files;
}

void SaveFileList(const Workspace& ws, const std::vector<std::string>& files) {
    IniFile::INISetValue(ws.IniPath, "Files", ws.CurrentSpecies, FileList(files));
}

std::string FileList(const std::vector<std::string>& files) {
    std::string joined;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += files[i];
    }
    return joined;
}

bool AnyFileMissing(const std::vector<std::string>& files) {
    return std::any_of(files.begin(), files.end(),
                       [](const std::string& f) { return SameText(f, Settings::kNoFile); });
}

} // namespace LoadData
