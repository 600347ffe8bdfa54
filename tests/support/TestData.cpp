/*
 * Fills a Workspace directly and reads report files back. Each Set function sizes the Workspace
 * arrays first, then fills them with 1-based indices, and sets the counts and loaded flags.
 * SetProfiles reads NumLoci, so SetLoci must run before it. FileLines splits a whole file into
 * lines, and SectionLines and WithoutSavedTop cut parts out of a report's text.
 */
#include "TestData.h"

#include "core/TextLines.h"

#include <algorithm>
#include <filesystem>

std::string GeneticCodeSource() {
    return std::string(TAVRIN_TEST_DATA) + "/../../data/StdGeneticCode.txt";
}

// Overwrites a file already there, so the same folder can receive the copy again.
void CopyGeneticCode(const std::string& folder) {
    std::filesystem::path target(folder);
    target /= "StdGeneticCode.txt";
    std::filesystem::copy_file(GeneticCodeSource(), target,
                               std::filesystem::copy_options::overwrite_existing);
}

// Names go to indices 1..n: {"abcZ","adk"} gives LocusNames(1) "abcZ", LocusNames(2) "adk" and
// NumLoci 2.
void SetLoci(Workspace& ws, const std::vector<std::string>& loci) {
    ws.LocusNames.Resize(static_cast<long>(loci.size()));
    for (std::size_t i = 0; i < loci.size(); ++i)
        ws.LocusNames(static_cast<long>(i) + 1) = loci[i];
    ws.NumLoci = static_cast<int16_t>(loci.size());
}

void SetProfiles(Workspace& ws, const std::vector<ProfileRow>& rows, bool includeST) {
    const auto n = static_cast<long>(rows.size());
    ws.NumStrains = static_cast<int16_t>(n);
    ws.IncludeST = includeST;
    ws.StrainName.Resize(n);
    // StrainST is left empty when the table has no ST column.
    ws.StrainST.Resize(includeST ? n : 0);
    ws.Profile.Resize(n, ws.NumLoci);
    // Every isolate starts selected.
    ws.StrainSelected.Resize(n, true);
    for (long s = 1; s <= n; ++s) {
        const auto& row = rows[static_cast<std::size_t>(s - 1)];
        ws.StrainName(s) = row.name;
        if (includeST)
            ws.StrainST(s) = static_cast<int16_t>(row.st);
        // at() makes a row with fewer alleles than NumLoci throw std::out_of_range; any extra
        // alleles are ignored.
        for (long l = 1; l <= ws.NumLoci; ++l)
            ws.Profile(s, l) =
                static_cast<int16_t>(row.alleles.at(static_cast<std::size_t>(l - 1)));
    }
    ws.ProfilesLoaded = true;
}

void SetMetadata(Workspace& ws, const std::vector<std::string>& names,
                 const std::vector<std::vector<std::string>>& values) {
    ws.MetadataNames = names;
    ws.StrainMetadata.Resize(static_cast<long>(values.size()));
    for (std::size_t s = 0; s < values.size(); ++s)
        ws.StrainMetadata(static_cast<long>(s) + 1) = values[s];
}

// Loci may hold different numbers of alleles, and Seq is as wide as the largest. For example,
// {{"ATG","ATA"},{"ATGAAA"}} gives MaxNumSeqs 2, lengths 3 and 6, and MaxSeqLength 6.
void SetSequences(Workspace& ws, const std::vector<std::vector<std::string>>& seqs) {
    const auto loci = static_cast<long>(seqs.size());
    long maxSeqs = 0;
    for (const auto& locus : seqs)
        maxSeqs = std::max(maxSeqs, static_cast<long>(locus.size()));
    ws.Seq.Resize(loci, maxSeqs);
    ws.LocusNumSeqs.Resize(loci);
    ws.LocusSeqLength.Resize(loci);
    ws.ReadingFrame.Resize(loci, 1);
    ws.MaxNumSeqs = static_cast<int16_t>(maxSeqs);
    ws.MaxSeqLength = 0;
    for (long l = 1; l <= loci; ++l) {
        const auto& locus = seqs[static_cast<std::size_t>(l - 1)];
        for (long a = 1; a <= static_cast<long>(locus.size()); ++a)
            ws.Seq(l, a) = locus[static_cast<std::size_t>(a - 1)];
        ws.LocusNumSeqs(l) = static_cast<int16_t>(locus.size());
        // A locus length is the length of its first allele, or 0 for a locus with no alleles.
        ws.LocusSeqLength(l) = static_cast<int16_t>(locus.empty() ? 0 : locus[0].size());
        ws.MaxSeqLength = std::max(ws.MaxSeqLength, ws.LocusSeqLength(l));
    }
    ws.SequencesLoaded = true;
}

std::vector<std::string> FileLines(const std::string& path) {
    std::string contents;
    ReadWholeFile(path, contents);
    return SplitLines(contents);
}

std::vector<std::string> SectionLines(const std::string& reportPath, const std::string& anchor) {
    const auto lines = FileLines(reportPath);
    const std::string mark = "<a name=\"" + anchor + "\"></a>";
    // Searches from the end so that the last section with that anchor wins; with no match the
    // result is empty.
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i].find(mark) != std::string::npos)
            return {lines.begin() + static_cast<long>(i), lines.end()};
    return {};
}

std::string WithoutSavedTop(const std::string& saved) {
    const std::size_t head = saved.find("<head>");
    static const std::string kEnd = "</table><hr></div>\r\n";
    const std::size_t end = saved.find(kEnd);
    // The text comes back unchanged unless both marks are found with the end mark after <head>.
    if (head == std::string::npos || end == std::string::npos || end < head)
        return saved;
    // Drops everything from <head> up to and including the end mark.
    return saved.substr(0, head) + saved.substr(end + kEnd.size());
}
