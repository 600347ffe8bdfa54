#pragma once

#include <string>

// Where the program's files live on this system. Every folder is returned with a trailing '/',
// so that file names can be appended directly.
namespace AppPaths {

// The name of the program's own folder in the user's configuration folder.
inline constexpr const char* kConfigFolderName = "tavrin";

// A file that an installation puts beside the program: the folder is a shared, installed copy,
// so the program never writes there, even when the user could (the superuser).
inline constexpr const char* kInstalledMarker = "installed";

// The folder of the running executable, symbolic links resolved (a link in bin/ to the program
// in its own folder gives that folder): home of the genetic code file, the two shared libraries
// and the user guide.
std::string ApplicationDirectory();

// The user's temporary folder, or "" when the system cannot tell (temporary files then go to the
// current folder).
std::string TemporaryDirectory();

// Ensures a trailing '/' on a non-empty folder name.
std::string WithTrailingSlash(std::string folder);

// The user's configuration folder for the program: $XDG_CONFIG_HOME/tavrin/ or, when that
// variable is unset, empty or not an absolute path, ~/.config/tavrin/. "" when no home folder is
// known either. Nothing is created.
std::string UserConfigDirectory();

// True when this user may write into the folder: it exists, its permissions let the user write,
// and its mode gives somebody the right to write at all (a folder made read-only stays so for
// the superuser too, who passes every permission check).
bool IsWritableDirectory(const std::string& folder);

// The folder of the files the program writes for itself (its settings file and blank page),
// given the application folder: that folder when the user may write there and it is not an
// installed copy (the build tree, a copy in the user's own folders); otherwise the user's
// configuration folder, made (mode 0700) when missing. A missing application folder is returned
// as it is: nothing can start there anyway, and nothing is created for it.
std::string UserFilesDirectory(const std::string& appDir);

} // namespace AppPaths
