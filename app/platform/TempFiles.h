#pragma once

#include <optional>
#include <string>

// Files of the program in the temporary folder: all of them are named "~vext..." so that the
// clean-up at closing finds them.
namespace TempFiles {

// Reserves a new unique name in tempPath (a folder, normally with a trailing '/'): creates the
// empty file "~vextXXXX.tmp" (XXXX four upper-case hexadecimal digits) so that no other call, of
// this process or another, can take the same name, and returns its path without ".tmp". Callers
// add their own extension (name + ".wmf", name + ".ps") and, once their files are written, give
// the reservation back with ReleaseName: a name whose files exist is never handed out again (a
// reservation is taken only where no file of the name exists), so that no empty file stays
// behind. Returns nothing when no file can be created there (a missing or read-only folder, or
// all 65535 names taken).
std::optional<std::string> GenTempName(const std::string& tempPath);

// Removes the empty reservation of a name from GenTempName (base is what it returned), after the
// caller has written the files it took the name for (or given up on them).
void ReleaseName(const std::string& base) noexcept;

// The clean-up when the main window closes: deletes, in tempPath, the report "~vextout.htm" and
// every file named "~vext*.tmp", "~vext*.wmf", "~vext*.ps", "~vext*.svg" (the SVG twin that the
// drawing canvas writes beside each metafile, and the picture of each PostScript page),
// "~vext*.nwk" (the Newick file of a tree) or "~vext*.graphml" (the groups of a BURST run as a
// network). Names are matched with their exact letter case; folders are never deleted. A missing
// or unreadable folder deletes nothing. Returns the number of files deleted.
int DeleteTemporaryFiles(const std::string& tempPath) noexcept;

} // namespace TempFiles
