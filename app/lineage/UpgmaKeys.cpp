#include "core/Workspace.h"
#include "lineage/UPGMA.h"

namespace UPGMA {

UpgmaOptions DefaultOptions(const Workspace& ws) {
    UpgmaOptions options;
    options.includeST = ws.IncludeST;
    options.includeProfiles = true;
    return options;
}

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"st", "profiles", "newick"};
    return keys;
}

std::string ApplySettingKeys(const KeyValues& keys, UpgmaOptions& options) {
    for (const auto& [name, value] : keys) {
        if (name == "st" || name == "profiles") {
            if (value != "0" && value != "1")
                return "\"" + name + "=" + value + "\": expected 0 or 1";
            (name == "st" ? options.includeST : options.includeProfiles) = value == "1";
        } else if (name == "newick") {
            if (value.empty())
                return "\"newick=\": expected a file name";
            options.newick = value;
        } else {
            return "unknown setting \"" + name + "\"";
        }
    }
    return "";
}

} // namespace UPGMA
