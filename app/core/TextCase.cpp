/*
 * Case-insensitive text helpers that share one rule: every byte is lowered through LowerChar, so
 * comparison, lowering and prefix tests always agree.
 */
#include "core/TextCase.h"

#include <algorithm>
#include <cctype>

char LowerChar(char c) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerChar(x) == LowerChar(y);
           });
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerChar);
    return lower;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}
