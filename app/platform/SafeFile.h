#pragma once

#include <functional>
#include <iosfwd>
#include <string>

// Files the user keeps (saved tables, reports, converted files, copies the batch tool makes) are
// written so that a crash, a full disk or a failed write never leaves a truncated file in place of
// a good one: the text goes to a new file in the same folder, which replaces the old one only once
// it is complete. A target that is not a regular file (a device such as /dev/null, a pipe) is
// written in place, as it cannot be replaced.
namespace SafeFile {

// Writes path from what write puts into the stream. Returns "" when the file is complete, or why
// it could not be written; the old file, if any, is then unchanged. An exception from write
// leaves the old file unchanged too and goes on to the caller.
std::string Write(const std::string& path, const std::function<void(std::ostream&)>& write);

// Copies the file from into to, in the same way.
std::string Copy(const std::string& from, const std::string& to);

} // namespace SafeFile
