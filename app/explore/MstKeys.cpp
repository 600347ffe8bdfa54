/*
 * Maps the mst command's key=value settings onto MstOptions and runs the analysis with them.
 */
#include "core/Session.h"
#include "core/SettingKeys.h"
#include "explore/Mst.h"

namespace Mst {

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"level", "colour", "graphml", "svg"};
    return keys;
}

// Stops at the first bad key and returns its problem, leaving options applied up to that key.
std::string ApplySettingKeys(const KeyValues& keys, MstOptions& options) {
    for (const auto& [name, value] : keys) {
        std::string problem;
        // A level key must be 1 to 32767, so the default of 0 (every locus) holds only when the
        // key is absent. An unknown key name is itself a problem.
        if (name == "level")
            // Beyond the scheme's loci it is every locus; the scheme is not known yet here.
            problem = SettingValue::ReadWholeNumber(name, value, 1, 32767, options.level);
        else if (name == "colour")
            problem =
                SettingValue::ReadText(name, value, "a metadata column or group", options.colour);
        else if (name == "graphml" || name == "svg")
            problem = SettingValue::ReadText(name, value, "a file name",
                                             name == "svg" ? options.svg : options.graphml);
        else
            problem = SettingValue::Unknown(name);
        if (!problem.empty())
            return problem;
    }
    return "";
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    MstOptions options;
    SettingValue::RequireChecked("mst", ApplySettingKeys(keys, options));
    // Keys not given keep the defaults from MstOptions.
    return SpanningTreeAnalysis(session, options);
}

} // namespace Mst
