/*
 * Converts the maximum chi-squared options to KEY=VALUE texts and back, and runs the test from
 * such texts. ApplySettingKeys works on a copy and writes it back only when every key is accepted,
 * so a refused key leaves options as they were. Values are checked here only for form and bounds;
 * whether they fit the data is left to CheckOptions when the test runs. SettingKeysFor leaves out
 * the locus when it is empty and the end when none is set, so those keep their defaults.
 */
#include "core/Session.h"
#include "core/SettingKeys.h"
#include "recombination/MaxChi.h"
#include "recombination/SettingValues.h"

namespace MaxChi {

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> keys = {"locus", "test",  "a",   "b",
                                                  "d",     "start", "end", "trials"};
    return keys;
}

std::string ApplySettingKeys(const KeyValues& keys, MaxChiOptions& options) {
    // On success, keys after a refused one are never read, and options keep nothing from this
    // call.
    MaxChiOptions result = options;
    const WholeNumberForm& digits = RecombinationSettings::kWholeNumber;
    for (const auto& [key, value] : keys) {
        std::string problem;
        if (key == "locus") {
            problem = SettingValue::ReadText(key, value, "a locus name", result.locus);
        } else if (key == "test") {
            std::size_t test = 0;
            problem = SettingValue::ReadWord(key, value, {"two", "derived"}, test);
            if (problem.empty())
                result.test = test == 0 ? Test::TwoSequences : Test::Derived;
        } else if (key == "a" || key == "b" || key == "d" || key == "start") {
            // a, b, d and start share the bounds 0..32767; a 0 passes here and is refused by
            // CheckOptions.
            int& number = key == "a"   ? result.a
                          : key == "b" ? result.b
                          : key == "d" ? result.d
                                       : result.start;
            problem = SettingValue::ReadWholeNumber(key, value, 0, 32767, number, digits);
        } else if (key == "end") {
            int end = 0;
            // An "end" key always sets end, even to 0, which is different from leaving end unset
            // (the locus length).
            problem = SettingValue::ReadWholeNumber(key, value, 0, 32767, end, digits);
            if (problem.empty())
                result.end = end;
        } else if (key == "trials") {
            // Only 100, 1000 and 10000 are accepted, even though Run takes any count from 1.
            problem = SettingValue::ReadNumberChoice(key, value, {100, 1000, 10000}, result.trials,
                                                     digits);
        } else {
            problem = SettingValue::Unknown(key);
        }
        if (!problem.empty())
            return problem;
    }
    // Options are written back only after every key has been accepted.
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
    SettingValue::RequireChecked("Maximum chi-squared", ApplySettingKeys(keys, options));
    return Run(session, options);
}

} // namespace MaxChi
