/*
 * Translates between the KEY=VALUE settings of a batch run and SawyersOptions. ApplySettingKeys
 * reads each pair into a copy of the options and stops at the first problem. SettingKeysFor writes
 * options back out as pairs. RunWithSettingKeys starts from default options, passes the reading's
 * result to SettingValue::RequireChecked, then calls PerformSawyersTest directly, so
 * PrepareSawyers is not run on this path.
 */
#include "core/Session.h"
#include "core/SettingKeys.h"
#include "recombination/Sawyers.h"
#include "recombination/SettingValues.h"

namespace Sawyers {

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"trials", "loci", "condensed", "uncondensed"};
    return keys;
}

std::string ApplySettingKeys(const KeyValues& keys, SawyersOptions& options) {
    // Working on a copy means a problem in any key leaves the caller's options untouched, even
    // when earlier keys read without trouble.
    SawyersOptions result = options;
    for (const auto& [key, value] : keys) {
        std::string problem;
        if (key == "trials") {
            problem = SettingValue::ReadNumberChoice(key, value, {1000, 5000, 10000}, result.trials,
                                                     RecombinationSettings::kWholeNumber);
        } else if (key == "loci") {
            // "loci=" chooses no locus at all.
            std::vector<std::string> names;
            // An empty value skips ReadNames and leaves an empty list rather than no list, so
            // CheckOptions later refuses the run because nothing is chosen.
            if (!value.empty())
                problem =
                    SettingValue::ReadNames(key, value, "locus names separated by \";\"", names);
            result.loci = std::move(names);
        } else if (key == "condensed" || key == "uncondensed") {
            problem = SettingValue::ReadFlag(
                key, value, key == "condensed" ? result.condensed : result.uncondensed);
        } else {
            problem = SettingValue::Unknown(key);
        }
        if (!problem.empty())
            return problem;
    }
    // Reached only when every key read without a problem.
    options = std::move(result);
    return "";
}

KeyValues SettingKeysFor(const SawyersOptions& options) {
    KeyValues keys = {{"trials", std::to_string(options.trials)},
                      {"condensed", options.condensed ? "1" : "0"},
                      {"uncondensed", options.uncondensed ? "1" : "0"}};
    // With no loci key, the options keep no list, and TestedLoci then tests every locus.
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
    SettingValue::RequireChecked("Sawyer's test", ApplySettingKeys(keys, options));
    return PerformSawyersTest(session, options);
}

} // namespace Sawyers
