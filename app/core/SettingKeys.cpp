/*
 * Builds the messages of the setting readers and holds the readers themselves. Each reader parses
 * into a local first and stores the value only once the whole text is accepted, returning "" then.
 * Otherwise it returns a message from Expected, whose list of accepted values OneOf builds for
 * word and number choices. RequireChecked turns such a message into an internal error at run time.
 */
#include "core/SettingKeys.h"

#include "platform/AppError.h"

#include <algorithm>

namespace SettingValue {

namespace {

// "a", "a or b", "a, b or c": the accepted values as the messages list them.
template <typename T, typename Text> std::string OneOf(std::initializer_list<T> items, Text text) {
    // One item gives "a", two give "a or b" and three give "a, b or c": " or " goes before the
    // last item only, and an empty list gives "".
    std::string out;
    std::size_t i = 0;
    for (const T& item : items) {
        if (i != 0)
            out += i + 1 == items.size() ? " or " : ", ";
        out += text(item);
        ++i;
    }
    return out;
}

} // namespace

std::string Expected(std::string_view key, std::string_view value, std::string_view what) {
    std::string message = "\"";
    message.append(key).append("=").append(value).append("\": expected ").append(what);
    return message;
}

std::string Unknown(std::string_view key) {
    std::string message = "unknown setting \"";
    message.append(key).append("\"");
    return message;
}

std::string ReadFlag(std::string_view key, std::string_view value, bool& flag) {
    if (value != "0" && value != "1")
        return Expected(key, value, "0 or 1");
    flag = value == "1";
    return "";
}

std::string ReadNames(std::string_view key, std::string_view value, std::string_view what,
                      std::vector<std::string>& names) {
    std::vector<std::string> read;
    for (std::size_t begin = 0;;) {
        const std::size_t end = value.find(';', begin);
        // Once find returns npos, end - begin is a count past the end, which substr cuts to the
        // rest. An empty piece anywhere rejects the whole value, so "", "x;;y" and "x;" all fail.
        read.emplace_back(value.substr(begin, end - begin));
        if (read.back().empty())
            return Expected(key, value, what);
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
    }
    names = std::move(read);
    return "";
}

std::string ReadWord(std::string_view key, std::string_view value,
                     std::initializer_list<std::string_view> words, std::size_t& index) {
    // The comparison is exact and case-sensitive; the message lists the words as OneOf joins them.
    const auto found = std::find(words.begin(), words.end(), value);
    if (found == words.end())
        return Expected(key, value, OneOf(words, [](std::string_view w) { return w; }));
    index = static_cast<std::size_t>(found - words.begin());
    return "";
}

std::string ReadWholeNumber(std::string_view key, std::string_view value, long low, long high,
                            long& number, WholeNumberForm form) {
    const auto read = ParseWholeNumber(value, form);
    // A value that does not parse and one out of range get the same message.
    if (!read || *read < low || *read > high)
        return Expected(key, value,
                        "a whole number from " + std::to_string(low) + " to " +
                            std::to_string(high));
    number = *read;
    return "";
}

std::string ReadNumberChoice(std::string_view key, std::string_view value,
                             std::initializer_list<long> choices, long& number,
                             WholeNumberForm form) {
    const auto read = ParseWholeNumber(value, form);
    if (!read || std::find(choices.begin(), choices.end(), *read) == choices.end())
        return Expected(key, value,
                        OneOf(choices, [](long choice) { return std::to_string(choice); }));
    number = *read;
    return "";
}

void RequireChecked(std::string_view analysis, const std::string& problem) {
    if (!problem.empty())
        throw AppError(AppError::kInternal,
                       std::string(analysis) + " settings not checked before the run: " + problem);
}

} // namespace SettingValue
