#pragma once

#include "core/Frontend.h"

#include <string>

// Message boxes of the lineage analyses that the catalogue of the shell does not hold: the
// drawing that cannot be saved, and the analysis libraries that cannot be loaded.
namespace Messages {

// "Error creating metafile." in a plain box under the program's title.
MessageBox ErrorCreatingMetafile();

// A library of the program that is missing or cannot be loaded, or lacks its function; detail is
// what the system loader said.
MessageBox LibraryMissing(const std::string& libraryPath, const std::string& detail);
MessageBox LibraryFunctionMissing(const std::string& libraryPath, const std::string& functionName);

// A group definition the data's loci cannot have.
MessageBox InvalidGroupDefinition(int groupDefinition, int numLoci);

} // namespace Messages
