#pragma once

#include <string>
#include <string_view>

// Names as the programs that read our NEXUS and MEGA files need them written, so that they read
// back exactly the name the user gave.
namespace ConvertFormat {

// Taxon labels are written with NexusLabel (core/NexusText.h), as the distance matrix writes
// them.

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
