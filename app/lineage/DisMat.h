#pragma once

#include "core/Analysis.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class Frontend;
struct Session;
struct Workspace;

// Distances between allelic profiles, shared by the UPGMA tree and the distance matrix file.
namespace DisMat {

// The distance of two isolates: the proportion of loci at which they carry different alleles.
// It starts from 1 and loses 1/NumLoci for each locus the two share, in single precision, and is
// then rounded to three decimals ("#0.000"): 0 for identical profiles, 1 for none in common,
// 0.429 for 3 of 7 loci differing.
//
// The value depends only on the number of shared loci, so the whole table of pairs is never
// needed: this holds the NumLoci + 1 values, and callers count shared loci pair by pair.
class ProfileDistance {
public:
    explicit ProfileDistance(int numLoci);

    int NumLoci() const { return static_cast<int>(m_values.size()) - 1; }
    // shared in 0..NumLoci.
    float ForSharedLoci(int shared) const { return m_values.at(static_cast<std::size_t>(shared)); }
    // The value as the distance matrix file writes it: the shortest text that reads back to it.
    const std::string& TextForSharedLoci(int shared) const {
        return m_texts.at(static_cast<std::size_t>(shared));
    }

private:
    std::vector<float> m_values;
    std::vector<std::string> m_texts;
};

// The distances of the data set's profiles (for its NumLoci).
ProfileDistance CalcDistanceMatrix(const Workspace& ws);

// ---- The distance matrix file ------------------------------------------------------------------

// The file the command writes (in the temporary folder) and the viewer then shows; the sequence
// conversions use the same name.
inline constexpr const char* kFileName = "~vext.tmp";

// The pairwise distances of the selected isolates as a NEXUS file with a taxa block and a
// distances block (lower triangle with the diagonal, labels in the rows), lines ended by CR LF.
// Rows are computed and written one at a time, so the file of any number of isolates takes no
// more memory than one row. Shows the distance status and moves the progress bar over the table.
// Returns false when the stream failed.
bool WriteDistanceNexus(std::ostream& out, const Workspace& ws, Frontend& ui);

// The command: writes the file to path (TempPath + kFileName for the menu command), sets
// ConvertedFormatName to "NEXUS" for the viewer and logs its line. False, after a message, when
// the file cannot be written; the viewer is then not to be shown.
bool DisMatrix(Session& session, const std::string& path);
bool DisMatrix(Session& session);

// The batch form "distance-matrix[:out=FILE]": the command, then the same bytes copied to FILE.
struct DisMatrixOptions {
    std::optional<std::string> out;
    bool operator==(const DisMatrixOptions&) const = default;
};
const std::vector<std::string>& SettingKeys();
// "" when every key is well formed, otherwise what is wrong.
std::string ApplySettingKeys(const KeyValues& keys, DisMatrixOptions& options);
bool RunDisMatrix(Session& session, const DisMatrixOptions& options);
// The same from KEY=VALUE texts (checked before with ApplySettingKeys).
bool RunWithSettingKeys(Session& session, const KeyValues& keys);

} // namespace DisMat
