/*
 * Escapes names for NEXUS comments and MEGA labels by replacing characters one for one.
 */
#include "convert/ConvertLabels.h"

#include <vector>

namespace ConvertFormat {

std::string NexusComment(std::string_view text) {
    std::string body(text);
    // A stack pairs the brackets: a ']' with no open '[' becomes ')', and each '[' still open at
    // the end becomes '(', so "a]b[c" gives "[a)b(c]" while "x[y]" gives "[x[y]]".
    std::vector<std::size_t> open; // positions of '[' still waiting for their ']'
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '[') {
            open.push_back(i);
        } else if (body[i] == ']') {
            if (open.empty())
                body[i] = ')';
            else
                open.pop_back();
        }
    }
    for (const std::size_t i : open)
        body[i] = '(';
    return "[" + body + "]";
}

// "gdh 1[a]" gives "gdh_1(a)".
std::string MegaLabel(std::string_view name) {
    std::string label(name);
    for (char& c : label) {
        if (c == ' ' || c == '\t')
            c = '_';
        else if (c == '[')
            c = '(';
        else if (c == ']')
            c = ')';
    }
    return label;
}

} // namespace ConvertFormat
