#pragma once

#include <string>

// Where the program's files live on this system. Both folders are returned with a trailing '/',
// so that file names can be appended directly.
namespace AppPaths {

// The folder of the running executable: home of the settings file, the genetic code file and
// the two shared libraries.
std::string ApplicationDirectory();

// The user's temporary folder, or "" when the system cannot tell (temporary files then go to the
// current folder).
std::string TemporaryDirectory();

// Ensures a trailing '/' on a non-empty folder name.
std::string WithTrailingSlash(std::string folder);

} // namespace AppPaths
