#pragma once

#include <string>

// The program's name and version, as its About box, its files and its reports give them.
namespace Program {

inline constexpr const char* kName = "Tavrin";

int Major();
int Minor();
int Revision();
// "major.minor.revision", e.g. "1.0.5".
std::string VersionText();

} // namespace Program
