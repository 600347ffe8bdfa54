#include "core/Html.h"

#include "platform/XmlText.h"

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Byte by byte: the report keeps the 8-bit text of the data as it is.
    for (const char c : text) {
        const std::string_view entity = MarkupEntity(static_cast<unsigned char>(c), false);
        if (entity.empty())
            out += c;
        else
            out += entity;
    }
    return out;
}
