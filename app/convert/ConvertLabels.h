#pragma once

#include <string>
#include <string_view>

// Names as the programs that read our NEXUS and MEGA files need them written, so that they read
// back exactly the name the user gave.
namespace ConvertFormat {

// A NEXUS word for a taxon label. A plain name (letters, digits and the like) is written as it
// stands. A name that a NEXUS reader would split or change is written in single quotes, with any
// single quote inside doubled: one holding a blank or another control character (a word ends
// there), an underscore (read as a blank outside quotes), or NEXUS punctuation
// ( ) [ ] { } / \ , ; : = * ' " ` + - < >. The empty name becomes '' so that it still is a word.
std::string NexusLabel(std::string_view name);

// A NEXUS comment: "[" + text + "]". Readers let comments nest, so brackets that pair up inside
// the text stay; a bracket without its partner would end the comment early or never end it, and
// is written as the matching parenthesis instead.
std::string NexusComment(std::string_view text);

// A MEGA sequence label (the text after "#"). MEGA ends a label at a blank and shows an underscore
// as a blank, so each blank (space or tab) is written as an underscore. Square brackets enclose
// comments in MEGA files, so that a bracket in a label would hide the rest of the label or of the
// file: they are written as parentheses. Anything else stands.
std::string MegaLabel(std::string_view name);

} // namespace ConvertFormat
