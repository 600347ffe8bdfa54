/*
 * Reads the distance matrix's batch settings, whose only key is out, into DisMatrixOptions, and
 * runs the matrix with them.
 */
#include "core/SettingKeys.h"
#include "lineage/DisMat.h"

namespace DisMat {

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"out"};
    return keys;
}

// Stops at the first key other than out, or the first value ReadText rejects, and returns that
// message; an empty string means every key was read.
std::string ApplySettingKeys(const KeyValues& keys, DisMatrixOptions& options) {
    for (const auto& [name, value] : keys) {
        if (name != "out")
            return SettingValue::Unknown(name);
        if (auto problem = SettingValue::ReadText(name, value, "a file name", options.out);
            !problem.empty())
            return problem;
    }
    return "";
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    DisMatrixOptions options;
    SettingValue::RequireChecked("Distance matrix", ApplySettingKeys(keys, options));
    return RunDisMatrix(session, options);
}

} // namespace DisMat
