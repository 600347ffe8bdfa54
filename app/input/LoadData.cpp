#include "input/LoadData.h"

#include "core/Frontend.h"
#include "core/GeneticCode.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/TextCase.h"
#include "core/TextLines.h"
#include "core/Workspace.h"
#include "input/FastaReader.h"
#include "platform/AppError.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace LoadData {

namespace {

// The parsed file, or nothing when the path is not a regular file (missing, a folder, a name the
// system rejects). A file that exists but cannot be read is an unexpected error.
std::optional<FastaContent> ReadFasta(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::string text;
    if (!ReadWholeFile(path, text))
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + path);
    return ParseFasta(text);
}

// The checks made before any sequence is looked at: the file exists and holds a number of
// sequences, and a first length, that the data set can hold.
bool CheckFileShape(const std::optional<FastaContent>& file, const std::string& path,
                    Frontend& ui) {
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

// The checks of a file's sequences in the order the user is told about them. Bases are checked
// over the first sequence's length in multi-locus mode only, so a shorter sequence is reported
// as an invalid base just after its end, a longer one as a wrong length.
bool CheckSequences(const FastaContent& file, const std::string& path, const std::string& locus,
                    bool checkBases, Frontend& ui) {
    if (file.endsOnHeader) {
        ui.ShowMessage(Messages::InvalidFastaFormat(path));
        return false;
    }
    const auto& seqs = file.sequences;
    for (const auto& s : seqs)
        if (static_cast<long>(s.size()) > kMaxSequenceLength) {
            ui.ShowMessage(Messages::SequenceTooLong(path));
            return false;
        }
    for (const auto& s : seqs)
        if (s.find(' ') != std::string::npos) {
            ui.ShowMessage(Messages::SpacesInSequences(locus));
            return false;
        }
    const std::size_t length = seqs.front().size();
    if (checkBases)
        for (std::size_t a = 0; a < seqs.size(); ++a) {
            const std::string& s = seqs[a];
            for (std::size_t p = 0; p < length; ++p)
                if (p >= s.size() || BaseIndex(s[p]) == 0) {
                    ui.ShowMessage(Messages::InvalidBases(static_cast<long>(a) + 1, locus,
                                                          static_cast<long>(p) + 1));
                    return false;
                }
        }
    for (std::size_t a = 0; a < seqs.size(); ++a)
        if (seqs[a].size() != length) {
            ui.ShowMessage(Messages::SequencesWrongLength(locus + std::to_string(a + 1)));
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
    auto file = ReadFasta(path);
    if (!CheckFileShape(file, path, ui))
        return false;
    const long n = file->Count();
    const long length = file->FirstLength();

    ui.PlaceProgressBar(true);
    ui.SetProgressMax(static_cast<int>(n));
    ui.SetProgress(0);
    ui.SetStatus("Loading sequence data ...");
    ui.SetProgress(static_cast<int>(n));
    EndReading(ui);

    if (!CheckSequences(*file, path, locusName, false, ui))
        return false;

    ws.SingleNumSeqs = static_cast<int16_t>(n);
    ws.SingleSeqLength = static_cast<int16_t>(length);
    ws.SingleSeq.Resize(n);
    for (long a = 1; a <= n; ++a)
        ws.SingleSeq(a) = std::move(file->sequences[static_cast<std::size_t>(a - 1)]);
    ws.SingleAlleleSelected.Resize(n, true);
    ws.SingleLocusName = locusName;
    ws.SingleSeqFileName = path;
    ui.Log(SuccessLine(locusName, path, n, length));
    return true;
}

bool LoadMultiLocus(Workspace& ws, Frontend& ui, const std::vector<std::string>& files) {
    const long numLoci = static_cast<long>(files.size());
    if (numLoci != ws.NumLoci)
        throw AppError(AppError::kInternal, "Sequence file list does not match the loci");

    std::vector<FastaContent> parsed;
    parsed.reserve(files.size());
    long maxNumSeqs = 0;
    long maxSeqLength = 0;
    for (const auto& path : files) {
        auto file = ReadFasta(path);
        if (!CheckFileShape(file, path, ui))
            return false;
        maxNumSeqs = std::max(maxNumSeqs, file->Count());
        maxSeqLength = std::max(maxSeqLength, file->FirstLength());
        parsed.push_back(std::move(*file));
    }

    ui.PlaceProgressBar(true);
    ui.SetProgress(0);
    ui.SetProgressMax(numLoci > 1 ? static_cast<int>(numLoci - 1) : 1);
    ui.SetStatus("Loading sequence data ...");
    for (long l = 1; l <= numLoci; ++l) {
        const auto& file = parsed[static_cast<std::size_t>(l - 1)];
        const std::string& path = files[static_cast<std::size_t>(l - 1)];
        const std::string& locus = ws.LocusNames(l);
        ui.SetProgress(static_cast<int>(l - 1));
        if (!CheckSequences(file, path, locus, true, ui)) {
            EndReading(ui);
            return false;
        }
        ui.Log(SuccessLine(locus, path, file.Count(), file.FirstLength()));
    }
    EndReading(ui);

    ws.MaxNumSeqs = static_cast<int16_t>(maxNumSeqs);
    ws.MaxSeqLength = static_cast<int16_t>(maxSeqLength);
    ws.LocusNumSeqs.Resize(numLoci);
    ws.LocusSeqLength.Resize(numLoci);
    ws.ReadingFrame.Resize(numLoci, 1);
    ws.Seq.Resize(numLoci, maxNumSeqs);
    for (long l = 1; l <= numLoci; ++l) {
        auto& file = parsed[static_cast<std::size_t>(l - 1)];
        ws.LocusNumSeqs(l) = static_cast<int16_t>(file.Count());
        ws.LocusSeqLength(l) = static_cast<int16_t>(file.FirstLength());
        std::string* row = ws.Seq.Row(l);
        std::move(file.sequences.begin(), file.sequences.end(), row);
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
    ws.SingleLocusLoaded = false;
    ui.MenuEnable();
    switch (CheckLocusName(locusName)) {
    case LocusNameCheck::Missing:
        return SingleLocusOutcome::NameMissing;
    case LocusNameCheck::TooLong:
        ui.ShowMessage(Messages::LocusNameTooLong());
        return SingleLocusOutcome::Refused;
    case LocusNameCheck::Ok:
        break;
    }
    if (!LoadSingleLocus(ws, ui, path, locusName) || ws.SingleNumSeqs < 1)
        return SingleLocusOutcome::Refused;
    ws.SingleLocusLoaded = true;
    ui.MenuEnable();
    return SingleLocusOutcome::Loaded;
}

bool LoadSequenceFiles(Workspace& ws, Frontend& ui, const std::vector<std::string>& files) {
    ws.SequencesLoaded = false;
    ui.MenuEnable();
    if (AnyFileMissing(files)) {
        ui.ShowMessage(Messages::FilenameMissing());
        return false;
    }
    if (!LoadMultiLocus(ws, ui, files))
        return false;
    ws.SequencesLoaded = true;
    ui.MenuEnable();
    return true;
}

std::vector<std::string> ReadFileList(const Workspace& ws) {
    const std::string stored =
        IniFile::IniGetValue(ws.IniPath, "Files", ws.CurrentSpecies, Settings::kNoFile);
    std::vector<std::string> files;
    std::size_t start = 0;
    while (true) {
        const auto comma = stored.find(',', start);
        files.push_back(stored.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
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
