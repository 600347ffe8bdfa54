/*
 * Joins the message lines with CR LF: no lines give "", and one line gives no break.
 */
#include "core/Frontend.h"

std::string MessageBox::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}
