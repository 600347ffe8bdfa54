/*
 * Keeps each locus's reading frame in ws.ReadingFrame. ReadOrfIni parses the comma-joined list
 * stored in the settings file under section "ORF" and the current species, and SetOrfIni writes
 * OrfList's text back in its place. FindORF detects frames instead: for each locus it ORs together
 * the StopFrames of every allele that AllelesToExamine returns, sets the lowest frame left without
 * a stop, and collects the loci closed in all three frames for one message at the end. ReadOrfIni
 * and FindORF both size ReadingFrame to NumLoci before indexing it by locus 1..NumLoci.
 */
#include "input/ORFs.h"

#include "core/Frontend.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Numeric.h"
#include "core/Workspace.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ORFs {

namespace {

inline constexpr const char* kSection = "ORF";

// Letters are upper-cased first, so lower-case sequences match too; the stops recognised are TAA,
// TAG and TGA.
bool IsStop(char a, char b, char c) {
    const auto up = [](char x) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(x)));
    };
    const char x = up(a), y = up(b), z = up(c);
    return x == 'T' && ((y == 'A' && (z == 'A' || z == 'G')) || (y == 'G' && z == 'A'));
}

} // namespace

void ReadOrfIni(Workspace& ws) {
    // Sized before any entry is written, so ReadingFrame(l) for l up to NumLoci stays in range.
    if (ws.ReadingFrame.Size() != ws.NumLoci)
        ws.ReadingFrame.Resize(ws.NumLoci, 1);
    const std::string stored = IniFile::IniGetValue(ws.IniPath, kSection, ws.CurrentSpecies, "");
    if (stored.empty()) {
        ws.ReadingFrame.Fill(1);
        return;
    }
    std::size_t start = 0;
    for (long l = 1; l <= ws.NumLoci; ++l) {
        const auto comma = stored.find(',', start);
        const std::string entry =
            stored.substr(start, comma == std::string::npos ? comma : comma - start);
        // Entries are rounded half to even before the range test: "2.5" gives 2, while "3.5" gives
        // 4 and so falls back to 1.
        const double value = RoundHalfEven(LeadingValue(entry));
        ws.ReadingFrame(l) = (value >= 1.0 && value <= 3.0) ? static_cast<int16_t>(value) : 1;
        // The last entry ends the walk, so loci beyond the entries keep the frame they had; when
        // there are more entries than loci, the loop ends at NumLoci and the extra entries are
        // dropped.
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

std::string OrfList(const Workspace& ws) {
    std::string list;
    for (long l = 1; l <= ws.ReadingFrame.Size(); ++l) {
        if (l > 1)
            list += ',';
        list += std::to_string(ws.ReadingFrame(l));
    }
    return list;
}

void SetOrfIni(const Workspace& ws) {
    IniFile::INIDeleteValue(ws.IniPath, kSection, ws.CurrentSpecies);
    IniFile::INISetValue(ws.IniPath, kSection, ws.CurrentSpecies, OrfList(ws));
}

// Every complete codon at 1-based position p lies in frame ((p - 1) mod 3) + 1: one pass over
// the sequence visits each codon start of all three frames once.
std::array<bool, 3> StopFrames(std::string_view sequence) {
    std::array<bool, 3> stops{};
    // The test p + 2 < size needs no subtraction, so a sequence shorter than three letters runs no
    // iteration; in "ATGTAA" the stop at p = 3 marks index 0, which is frame 1.
    for (std::size_t p = 0; p + 2 < sequence.size(); ++p)
        if (IsStop(sequence[p], sequence[p + 1], sequence[p + 2]))
            stops[p % 3] = true;
    return stops;
}

// With profiles loaded, an allele no isolate carries says nothing about the isolates' frames: a
// published allele set holds a few truncated or broken alleles that would otherwise close every
// frame of their locus.
std::vector<long> AllelesToExamine(const Workspace& ws, long locus) {
    std::vector<long> alleles;
    if (ws.ProfilesLoaded && ws.NumStrains > 0) {
        // Indexed by allele number 0..MaxNumSeqs; allele numbers outside 1..MaxNumSeqs, such as 0,
        // are never marked.
        std::vector<bool> used(static_cast<std::size_t>(std::max<long>(ws.MaxNumSeqs, 0)) + 1);
        for (long s = 1; s <= ws.NumStrains; ++s) {
            const long a = ws.Profile(s, locus);
            if (a >= 1 && a <= ws.MaxNumSeqs)
                used[static_cast<std::size_t>(a)] = true;
        }
        for (long a = 1; a <= ws.MaxNumSeqs; ++a)
            if (used[static_cast<std::size_t>(a)])
                alleles.push_back(a);
        return alleles;
    }
    // Without loaded profiles, or with no isolates, every allele number 1..MaxNumSeqs is examined.
    for (long a = 1; a <= ws.MaxNumSeqs; ++a)
        alleles.push_back(a);
    return alleles;
}

void FindORF(Workspace& ws, Frontend& ui) {
    const long numLoci = ws.NumLoci;
    if (ws.ReadingFrame.Size() != numLoci)
        ws.ReadingFrame.Resize(numLoci, 1);
    ui.SetStatus("Searching for stop codons ...");
    ui.SetProgressMax(static_cast<int>(numLoci));
    ui.SetProgress(0);

    std::vector<std::array<bool, 3>> marked(static_cast<std::size_t>(numLoci));
    std::vector<std::vector<long>> closed(static_cast<std::size_t>(numLoci));
    for (long l = 1; l <= numLoci; ++l) {
        auto& stops = marked[static_cast<std::size_t>(l - 1)];
        for (const long a : AllelesToExamine(ws, l)) {
            const auto found = StopFrames(ws.Seq(l, a));
            for (int f = 0; f < 3; ++f)
                stops[static_cast<std::size_t>(f)] =
                    stops[static_cast<std::size_t>(f)] || found[static_cast<std::size_t>(f)];
            // An allele with stops in all three frames is kept so the message can name it.
            if (found[0] && found[1] && found[2])
                closed[static_cast<std::size_t>(l - 1)].push_back(a);
        }
        ui.SetProgress(static_cast<int>(l));
    }

    std::vector<Messages::LocusWithoutOrf> unset;
    for (long l = 1; l <= numLoci; ++l) {
        const auto& stops = marked[static_cast<std::size_t>(l - 1)];
        const std::string& locus = ws.LocusNames(l);
        if (stops[0] && stops[1] && stops[2]) {
            unset.push_back({locus, std::move(closed[static_cast<std::size_t>(l - 1)])});
            continue;
        }
        // Counting down means each open frame is logged and the last assignment is the lowest one:
        // stops {yes, no, no} logs 3, then 2, and leaves frame 2.
        for (int f = 3; f >= 1; --f)
            if (!stops[static_cast<std::size_t>(f - 1)]) {
                ui.Log(locus + ": ORF found starting at position " + std::to_string(f) + ".");
                ws.ReadingFrame(l) = static_cast<int16_t>(f);
            }
    }
    ui.SetStatus("");
    ui.SetProgress(0);
    if (!unset.empty())
        ui.ShowMessage(Messages::NoOrfFoundAtLoci(unset));
}

} // namespace ORFs
