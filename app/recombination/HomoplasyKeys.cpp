#include "core/Session.h"
#include "platform/AppError.h"
#include "recombination/Homoplasy.h"

#include <cctype>

namespace Homoplasy {

namespace {

// "0.6", "0.60", "1", "1.0", "1.00": a proportion with at most two decimals, as hundredths.
std::optional<int> Hundredths(const std::string& text) {
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string decimals = dot == std::string::npos ? "" : text.substr(dot + 1);
    const auto digits = [](const std::string& s) {
        for (const char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    if (whole.empty() || whole.size() > 3 || decimals.size() > 2 || !digits(whole) ||
        !digits(decimals) || (dot != std::string::npos && decimals.empty()))
        return std::nullopt;
    int value = std::stoi(whole) * 100;
    if (!decimals.empty())
        value += std::stoi(decimals) * (decimals.size() == 1 ? 10 : 1);
    return value;
}

std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        names.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return names;
        start = end + 1;
    }
}

} // namespace

const std::vector<std::string>& SettingKeys() {
    static const std::vector<std::string> names = {"se", "loci"};
    return names;
}

std::string ApplySettingKeys(const KeyValues& keys, HomoplasyOptions& options) {
    for (const auto& [name, text] : keys) {
        if (name == "se") {
            const auto value = Hundredths(text);
            if (!value || *value < kSliderMin || *value > kSliderMax)
                return "\"se=" + text + "\": expected a proportion from 0.60 to 1.00";
            options.sliderValue = *value;
        } else if (name == "loci") {
            std::vector<std::string> names = SplitNames(text);
            for (const auto& locus : names)
                if (locus.empty())
                    return "\"loci=" + text + "\": expected locus names joined by \";\"";
            options.loci = std::move(names);
        } else {
            return "unknown setting \"" + name + "\"";
        }
    }
    return "";
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    HomoplasyOptions options;
    const std::string problem = ApplySettingKeys(keys, options);
    if (!problem.empty())
        throw AppError(AppError::kInternal,
                       "Homoplasy settings not checked before the run: " + problem);
    const std::optional<FirstPassResult> first = FirstPass(session);
    return first && SecondPass(session, *first, options);
}

} // namespace Homoplasy
