#pragma once

#include <string>
#include <string_view>

// Names of isolates and sequences as the tree and phylogeny file formats read them.
//
// Both formats split words at blanks and punctuation and read an underscore in an unquoted word
// as a blank, so a name holding any of those would come back as another name or break the file.
// Such a name is written in single quotes, with every quote inside it doubled (O'Brien becomes
// 'O''Brien'). Any other name is written exactly as it stands; an empty name is written ''.

// A taxon label of a NEXUS file. Quoted when it holds a blank or control character, an underscore
// or one of the NEXUS punctuation marks ( ) [ ] { } / \ , ; : = * ' " ` + - < >.
std::string NexusLabel(std::string_view name);

// A leaf label of a Newick tree. Quoted when it holds a blank or control character, an
// underscore or one of the marks Newick gives a meaning: ( ) [ ] ' : ; ,
std::string NewickLabel(std::string_view name);
