#include "core/Session.h"
#include "platform/AppError.h"
#include "recombination/Sawyers.h"
#include "recombination/SettingValues.h"

namespace Sawyers {

using RecombinationSettings::Expected;
using RecombinationSettings::WholeNumberIn;

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"trials", "loci", "condensed", "uncondensed"};
    return keys;
}

std::string ApplySettingKeys(const KeyValues& keys, SawyersOptions& options) {
    SawyersOptions result = options;
    for (const auto& [key, value] : keys) {
        if (key == "trials") {
            const auto trials = WholeNumberIn(value, 1000, 10000);
            if (!trials || (*trials != 1000 && *trials != 5000 && *trials != 10000))
                return Expected(key, value, "1000, 5000 or 10000");
            result.trials = *trials;
        } else if (key == "loci") {
            std::vector<std::string> names;
            for (std::size_t begin = 0; !value.empty();) {
                const std::size_t end = value.find(';', begin);
                names.push_back(value.substr(begin, end - begin));
                if (names.back().empty())
                    return Expected(key, value, "locus names separated by \";\"");
                if (end == std::string::npos)
                    break;
                begin = end + 1;
            }
            result.loci = std::move(names);
        } else if (key == "condensed" || key == "uncondensed") {
            const auto on = WholeNumberIn(value, 0, 1);
            if (!on || value.size() != 1)
                return Expected(key, value, "0 or 1");
            (key == "condensed" ? result.condensed : result.uncondensed) = *on == 1;
        } else {
            return "unknown setting \"" + key + "\"";
        }
    }
    options = std::move(result);
    return "";
}

KeyValues SettingKeysFor(const SawyersOptions& options) {
    KeyValues keys = {{"trials", std::to_string(options.trials)},
                      {"condensed", options.condensed ? "1" : "0"},
                      {"uncondensed", options.uncondensed ? "1" : "0"}};
    if (options.loci) {
        std::string names;
        for (const auto& name : *options.loci)
            names += (names.empty() ? "" : ";") + name;
        keys.emplace_back("loci", names);
    }
    return keys;
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    SawyersOptions options;
    const std::string problem = ApplySettingKeys(keys, options);
    if (!problem.empty())
        throw AppError(AppError::kInternal,
                       "Sawyer's test settings not checked before the run: " + problem);
    return PerformSawyersTest(session, options);
}

} // namespace Sawyers
