#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the BURST analysis reads the engine's text files: words separated by blanks, numbers at the
// start of words.
namespace BURST {

// The next word of text from pos: blanks (spaces and TABs) skipped, then everything up to the
// next blank or the end; pos is left after the word. "" at the end of the text.
std::string_view ReturnWord(std::string_view text, std::size_t& pos);

// The number at the start of a word, as a count is read: an optional sign and digits, with a
// decimal part or exponent rounded to the nearest whole number (halves to even); 0 when the word
// does not start with a number. Values beyond the range of a long are held at its limits.
long WordValue(std::string_view word);

// a + b held at the limits of a long, as WordValue holds the counts it reads: a hand-edited
// result file may hold counts whose sum no long can hold.
long AddHeld(long a, long b);

// The text without blanks at either end.
std::string_view Trim(std::string_view text);

} // namespace BURST
