#pragma once

#include <string>
#include <string_view>

// Names (species, loci, isolates, settings, amino acid codes) are compared with letter case
// ignored, byte by byte in the 8-bit text the program reads.
bool SameText(std::string_view a, std::string_view b);
std::string Lowercase(std::string_view text);
char LowerChar(char c);
// Whether text begins with prefix, letter case ignored.
bool StartsWithText(std::string_view text, std::string_view prefix);
