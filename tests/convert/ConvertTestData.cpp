/*
 * Builds single-locus data sets in a Workspace the way the convert tests need them, and makes base
 * strings of any length to fill them.
 */
#include "ConvertTestData.h"

void SetSingleLocus(Workspace& ws, const std::string& locusName, const std::string& path,
                    const std::vector<std::string>& sequences, const std::vector<int>& deselected) {
    const auto n = static_cast<long>(sequences.size());
    ws.SingleLocusName = locusName;
    ws.SingleSeqFileName = path;
    ws.SingleNumSeqs = static_cast<int16_t>(n);
    // The length comes from the first sequence only; an empty list gives 0.
    ws.SingleSeqLength = static_cast<int16_t>(sequences.empty() ? 0 : sequences[0].size());
    ws.SingleSeq.Resize(n);
    ws.SingleAlleleSelected.Resize(n, true);
    // SingleSeq is indexed from 1, so element i takes sequences[i - 1].
    for (long i = 1; i <= n; ++i)
        ws.SingleSeq(i) = sequences[static_cast<std::size_t>(i - 1)];
    for (const int i : deselected)
        ws.SingleAlleleSelected(i) = false;
    ws.SingleLocusLoaded = true;
}

std::string Bases(int length, int offset) {
    static const char kCycle[] = "GATC";
    std::string bases;
    for (int i = 0; i < length; ++i)
        bases += kCycle[(i + offset) % 4];
    return bases;
}
