/*
 * Reads the first real alleles of each Neisseria locus from FASTA files and loads them into a
 * workspace, where isolate i carries allele i at every locus. Folder chooses the directory,
 * FirstAlleles scans one locus file, and Load runs FirstAlleles for each locus, returning before
 * it touches the workspace if any locus falls short.
 */
#include "RealAlleles.h"

#include "TestData.h"
#include "core/Workspace.h"

#include <filesystem>
#include <fstream>

namespace RealAlleles {

std::string Folder(const std::string& mlstData) {
    const std::string scheme = mlstData + "/neisseria/equal_length/";
    // Falls back to the bundled example whenever the equal_length folder under mlstData does not
    // exist.
    return std::filesystem::exists(scheme) ? scheme
                                           : std::string(TAVRIN_EXAMPLE_DATA) + "/neisseria/";
}

std::vector<std::string> FirstAlleles(const std::string& file, const std::string& locus,
                                      int count) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> alleles;
    std::string line;
    bool real = false;
    // A header starting with ">locus_" switches collection on, and any other header switches it
    // off. Each non-empty line under a matching header is taken as one whole allele, and the '\r'
    // strip lets CRLF files read the same as LF ones.
    while (static_cast<int>(alleles.size()) < count && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '>')
            real = line.rfind(">" + locus + "_", 0) == 0;
        else if (real && !line.empty())
            alleles.push_back(line);
    }
    return alleles;
}

bool Load(Workspace& ws, const std::string& mlstData, int count) {
    std::vector<std::vector<std::string>> seqs;
    for (const auto& locus : kLoci) {
        seqs.push_back(FirstAlleles(Folder(mlstData) + locus + ".fas", locus, count));
        // An unreadable file yields an empty list, so this returns false before any change to ws.
        if (static_cast<int>(seqs.back().size()) < count)
            return false;
    }
    SetLoci(ws, kLoci);
    std::vector<ProfileRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({"isolate" + std::to_string(i), i, std::vector<int>(kLoci.size(), i)});
    SetProfiles(ws, rows, true);
    SetSequences(ws, seqs);
    for (std::size_t l = 0; l < kFrames.size(); ++l)
        ws.ReadingFrame(static_cast<long>(l) + 1) = static_cast<int16_t>(kFrames[l]);
    return true;
}

} // namespace RealAlleles
