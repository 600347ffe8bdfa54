#include "core/NumberFormat.h"
#include "core/Workspace.h"
#include "lineage/DisMat.h"

#include <charconv>

namespace DisMat {

ProfileDistance::ProfileDistance(int numLoci) {
    const int loci = numLoci > 0 ? numLoci : 0;
    for (int shared = 0; shared <= loci; ++shared) {
        // Each shared locus is taken off one at a time, so the value carries the rounding of
        // every step, as the distances have always been computed.
        float d = 1.0f;
        for (int l = 1; l <= shared; ++l)
            d = static_cast<float>(static_cast<double>(d) - 1.0 / loci);
        const std::string rounded = FormatNumber(d, "#0.000");
        float value = 0.0f;
        std::from_chars(rounded.data(), rounded.data() + rounded.size(), value);
        m_values.push_back(value);
        m_texts.push_back(PlainDecimal(value));
    }
}

ProfileDistance CalcDistanceMatrix(const Workspace& ws) {
    return ProfileDistance(ws.NumLoci);
}

} // namespace DisMat
