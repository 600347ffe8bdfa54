#include "lineage/DisMat.h"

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

} // namespace DisMat
