/*
 * Names, reads back and writes the FASTA file of a locus's aligned alleles: PathFor derives its
 * name, ReadIfCurrent accepts it only after the checks below, and Write produces records in the
 * form ReadIfCurrent parses.
 */
#include "input/AlignedFile.h"

#include "input/FastaReader.h"
#include "platform/GzipFile.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace AlignedFile {

namespace fs = std::filesystem;

std::string PathFor(const std::string& source, const std::string& folder) {
    fs::path name = fs::path(source).filename();
    // Strips ".gz" first, so "abcZ.tfa.gz" and "abcZ.tfa" both become "abcZ.aligned.fas".
    if (name.extension() == ".gz")
        name = name.stem();
    const std::string base = name.stem().string() + ".aligned.fas";
    // folder is prefixed as given, so it must end in a separator.
    if (!folder.empty())
        return folder + base;
    return (fs::path(source).parent_path() / base).string();
}

std::optional<std::vector<AlleleAlignment::Allele>>
ReadIfCurrent(const std::string& path, const std::string& source,
              const std::vector<long>& sourceNumbers) {
    std::error_code ec;
    // A missing file, any filesystem error, or an aligned file not strictly newer than its source
    // means it is not used.
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    const auto alignedTime = fs::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    const auto sourceTime = fs::last_write_time(source, ec);
    if (ec || alignedTime <= sourceTime)
        return std::nullopt;
    std::string text;
    if (GzipFile::ReadWhole(path, text) != GzipFile::Status::Ok)
        return std::nullopt;
    const FastaContent content = ParseFasta(text);
    const AlleleNumbers numbers = NumberAlleles(content);
    if (content.Count() == 0 || content.endsOnHeader || !numbers.FromHeaders() ||
        numbers.problem != AlleleNumbers::Problem::None)
        return std::nullopt;
    // A sorted copy lets each record's number be found by binary search.
    std::vector<long> known = sourceNumbers;
    std::sort(known.begin(), known.end());
    std::vector<AlleleAlignment::Allele> alleles;
    for (std::size_t r = 0; r < content.sequences.size(); ++r) {
        const std::string& s = content.sequences[r];
        // One record of another length than the first, or a number the source lacks, rejects the
        // whole file.
        if (s.size() != content.sequences.front().size() ||
            !std::binary_search(known.begin(), known.end(), numbers.Of(r)))
            return std::nullopt;
        alleles.push_back({numbers.Of(r), s});
    }
    return alleles;
}

std::string Write(const std::string& path, const std::string& locus,
                  const std::vector<AlleleAlignment::Allele>& alleles) {
    return SafeFile::Write(path, [&](std::ostream& out) {
        for (const auto& allele : alleles)
            out << '>' << locus << '_' << allele.number << '\n' << allele.sequence << '\n';
    });
}

} // namespace AlignedFile
