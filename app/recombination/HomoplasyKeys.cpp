/*
 * Reads the homoplasy test's KEY=VALUE settings into HomoplasyOptions and runs the test with them.
 * The "se" key is parsed as a proportion with at most two decimals, turned into hundredths and
 * held to the slider's range; "loci" replaces the list of loci to test; any other key stops with
 * an Unknown message. RunWithSettingKeys applies the keys to default options, requires them to be
 * accepted, runs the first pass, and runs the second pass only when the first gives a result.
 */
#include "core/Session.h"
#include "core/SettingKeys.h"
#include "recombination/Homoplasy.h"

#include <cctype>

namespace Homoplasy {

namespace {

// "0.6", "0.60", "1", "1.0", "1.00": a proportion with at most two decimals, as hundredths.
std::optional<int> Hundredths(const std::string& text) {
    // With no dot, npos makes whole the entire text and decimals empty, e.g. "1" gives whole "1"
    // and no decimals.
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string decimals = dot == std::string::npos ? "" : text.substr(dot + 1);
    const auto digits = [](const std::string& s) {
        for (const char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    // Refuses "", ".5", "1." (a dot with nothing after it), more than three whole digits, more
    // than two decimals, and any non-digit.
    if (whole.empty() || whole.size() > 3 || decimals.size() > 2 || !digits(whole) ||
        !digits(decimals) || (dot != std::string::npos && decimals.empty()))
        return std::nullopt;
    int value = std::stoi(whole) * 100;
    if (!decimals.empty())
        value += std::stoi(decimals) * (decimals.size() == 1 ? 10 : 1);
    return value;
}

} // namespace

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> names = {"se", "loci"};
    return names;
}

std::string ApplySettingKeys(const KeyValues& keys, HomoplasyOptions& options) {
    // The first refused key returns at once, so options may already hold the values of the keys
    // before it.
    for (const auto& [name, text] : keys) {
        if (name == "se") {
            const auto value = Hundredths(text);
            // The value is compared in hundredths with kSliderMin and kSliderMax.
            if (!value || *value < kSliderMin || *value > kSliderMax)
                return SettingValue::Expected(name, text, "a proportion from 0.60 to 1.00");
            options.sliderValue = *value;
        } else if (name == "loci") {
            std::vector<std::string> names;
            if (auto problem =
                    SettingValue::ReadNames(name, text, "locus names joined by \";\"", names);
                !problem.empty())
                return problem;
            options.loci = std::move(names);
        } else {
            return SettingValue::Unknown(name);
        }
    }
    // An empty text means every key was accepted.
    return "";
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    HomoplasyOptions options;
    SettingValue::RequireChecked("Homoplasy", ApplySettingKeys(keys, options));
    const std::optional<FirstPassResult> first = FirstPass(session);
    return first && SecondPass(session, *first, options);
}

} // namespace Homoplasy
