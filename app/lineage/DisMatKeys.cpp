#include "lineage/DisMat.h"
#include "platform/AppError.h"

namespace DisMat {

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"out"};
    return keys;
}

std::string ApplySettingKeys(const KeyValues& keys, DisMatrixOptions& options) {
    for (const auto& [name, value] : keys) {
        if (name != "out")
            return "unknown setting \"" + name + "\"";
        if (value.empty())
            return "\"out=\": expected a file name";
        options.out = value;
    }
    return "";
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    DisMatrixOptions options;
    const std::string problem = ApplySettingKeys(keys, options);
    if (!problem.empty())
        throw AppError(AppError::kInternal,
                       "Distance matrix settings not checked before the run: " + problem);
    return RunDisMatrix(session, options);
}

} // namespace DisMat
