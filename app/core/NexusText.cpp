/*
 * Both label writers share one rule: quote a name that is empty or holds an underscore, a blank or
 * control character, or one of the format's marks, doubling each quote inside; any other name
 * comes back unchanged.
 */
#include "core/NexusText.h"

namespace {

bool IsBlankOrControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes above 0x7F are not blanks, so names with non-ASCII characters stay unquoted.
    return u <= ' ' || u == 0x7F;
}

std::string Quoted(std::string_view name) {
    std::string text = "'";
    for (const char c : name) {
        if (c == '\'')
            text += '\'';
        text += c;
    }
    return text + "'";
}

std::string LabelOf(std::string_view name, std::string_view marks) {
    bool quote = name.empty();
    for (const char c : name)
        quote = quote || c == '_' || IsBlankOrControl(c) || marks.find(c) != std::string_view::npos;
    return quote ? Quoted(name) : std::string(name);
}

} // namespace

std::string NexusLabel(std::string_view name) {
    return LabelOf(name, "()[]{}/\\,;:=*'\"`+-<>");
}

std::string NewickLabel(std::string_view name) {
    return LabelOf(name, "()[]':;,");
}
