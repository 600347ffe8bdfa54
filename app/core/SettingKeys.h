#pragma once

#include "core/Numeric.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Reading the KEY=VALUE settings of an analysis (what its dialog chose, or what the batch tool's
// "--run NAME:KEY=VALUE,..." gave) into its options. Each reader stores the value and returns ""
// when it accepts the text; otherwise it leaves the value alone and returns the message both front
// ends show, always of the form "\"key=value\": expected what".
namespace SettingValue {

std::string Expected(std::string_view key, std::string_view value, std::string_view what);
// "unknown setting \"key\"": the analysis has no such setting.
std::string Unknown(std::string_view key);

// Exactly "0" or "1".
std::string ReadFlag(std::string_view key, std::string_view value, bool& flag);

// A text that is not empty, such as a file or locus name; what names it in the message. Text is
// a std::string or a std::optional<std::string>.
template <typename Text>
std::string ReadText(std::string_view key, std::string_view value, std::string_view what,
                     Text& text) {
    if (value.empty())
        return Expected(key, value, what);
    text = std::string(value);
    return "";
}

// Names joined by ';', none of them empty (the empty text is one empty name).
std::string ReadNames(std::string_view key, std::string_view value, std::string_view what,
                      std::vector<std::string>& names);

// One of the given words, exactly: index is the place of the word in the list ("two or derived").
std::string ReadWord(std::string_view key, std::string_view value,
                     std::initializer_list<std::string_view> words, std::size_t& index);

// A whole number from low to high, written in form (digits only unless told otherwise): "a whole
// number from low to high".
std::string ReadWholeNumber(std::string_view key, std::string_view value, long low, long high,
                            long& number, WholeNumberForm form = {});

// One of the given whole numbers, written in form ("100, 1000 or 10000").
std::string ReadNumberChoice(std::string_view key, std::string_view value,
                             std::initializer_list<long> choices, long& number,
                             WholeNumberForm form = {});

// The same for options held in a narrower type (every range used fits it).
template <typename Int>
std::string ReadWholeNumber(std::string_view key, std::string_view value, long low, long high,
                            Int& number, WholeNumberForm form = {}) {
    long read = 0;
    std::string problem = ReadWholeNumber(key, value, low, high, read, form);
    if (problem.empty())
        number = static_cast<Int>(read);
    return problem;
}

template <typename Int>
std::string ReadNumberChoice(std::string_view key, std::string_view value,
                             std::initializer_list<long> choices, Int& number,
                             WholeNumberForm form = {}) {
    long read = 0;
    std::string problem = ReadNumberChoice(key, value, choices, read, form);
    if (problem.empty())
        number = static_cast<Int>(read);
    return problem;
}

// A run is given only settings its front end checked before; a problem found again at the run is
// a programming error, thrown as the internal error "<analysis> settings not checked before the
// run: <problem>". Nothing when problem is "".
void RequireChecked(std::string_view analysis, const std::string& problem);

} // namespace SettingValue
