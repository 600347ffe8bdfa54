#include "core/Session.h"
#include "platform/AppError.h"
#include "recombination/MaxChi.h"
#include "recombination/SettingValues.h"

namespace MaxChi {

using RecombinationSettings::Expected;
using RecombinationSettings::WholeNumberIn;

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"locus", "test",  "a",   "b",
                                                  "d",     "start", "end", "trials"};
    return keys;
}

std::string ApplySettingKeys(const KeyValues& keys, MaxChiOptions& options) {
    MaxChiOptions result = options;
    for (const auto& [key, value] : keys) {
        if (key == "locus") {
            if (value.empty())
                return Expected(key, value, "a locus name");
            result.locus = value;
        } else if (key == "test") {
            if (value != "two" && value != "derived")
                return Expected(key, value, "two or derived");
            result.test = value == "two" ? Test::TwoSequences : Test::Derived;
        } else if (key == "a" || key == "b" || key == "d" || key == "start" || key == "end") {
            const auto number = WholeNumberIn(value, 0, 32767);
            if (!number)
                return Expected(key, value, "a whole number from 0 to 32767");
            if (key == "a")
                result.a = *number;
            else if (key == "b")
                result.b = *number;
            else if (key == "d")
                result.d = *number;
            else if (key == "start")
                result.start = *number;
            else
                result.end = *number;
        } else if (key == "trials") {
            const auto trials = WholeNumberIn(value, 100, 10000);
            if (!trials || (*trials != 100 && *trials != 1000 && *trials != 10000))
                return Expected(key, value, "100, 1000 or 10000");
            result.trials = *trials;
        } else {
            return "unknown setting \"" + key + "\"";
        }
    }
    options = std::move(result);
    return "";
}

KeyValues SettingKeysFor(const MaxChiOptions& options) {
    KeyValues keys;
    if (!options.locus.empty())
        keys.emplace_back("locus", options.locus);
    keys.emplace_back("test", options.test == Test::Derived ? "derived" : "two");
    keys.emplace_back("a", std::to_string(options.a));
    keys.emplace_back("b", std::to_string(options.b));
    keys.emplace_back("d", std::to_string(options.d));
    keys.emplace_back("start", std::to_string(options.start));
    if (options.end)
        keys.emplace_back("end", std::to_string(*options.end));
    keys.emplace_back("trials", std::to_string(options.trials));
    return keys;
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    MaxChiOptions options;
    const std::string problem = ApplySettingKeys(keys, options);
    if (!problem.empty())
        throw AppError(AppError::kInternal,
                       "Maximum chi-squared settings not checked before the run: " + problem);
    return Run(session, options);
}

} // namespace MaxChi
