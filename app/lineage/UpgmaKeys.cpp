/*
 * Gives UPGMA settings their defaults and applies named key/value settings over them. Defaults
 * take ST inclusion from the workspace and turn profiles on. Keys "st" and "profiles" are read as
 * flags and "newick" as a file name.
 */
#include "core/SettingKeys.h"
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

// Returns an empty string on success, else the first problem. Keys read before a bad one have
// already changed options; for example, st=0 followed by an unknown key leaves includeST false.
std::string ApplySettingKeys(const KeyValues& keys, UpgmaOptions& options) {
    for (const auto& [name, value] : keys) {
        std::string problem;
        if (name == "st" || name == "profiles")
            problem = SettingValue::ReadFlag(
                name, value, name == "st" ? options.includeST : options.includeProfiles);
        else if (name == "newick")
            problem = SettingValue::ReadText(name, value, "a file name", options.newick);
        else
            problem = SettingValue::Unknown(name);
        if (!problem.empty())
            return problem;
    }
    return "";
}

} // namespace UPGMA
