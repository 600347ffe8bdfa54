#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// tavrin-batch --replay REPORT: gets a saved report again. Each input file its top lists is
// checked against the size and SHA-256 digest it had when the report was saved, then each section
// is run anew with the command under its heading, in a temporary folder of its own, and its text
// compared with the saved one, leaving out what differs between any two runs (the anchors named
// after the time of day, the names of temporary files and links, dates and times). Says, file by
// file and section by section, what stayed the same; exit status kBatchDone when every file and
// every section did, kBatchRefused when anything changed or could not be run, kBatchUsage when the
// report cannot be read or holds no command.
int ReplayReport(const std::string& report, const std::optional<std::string>& appDir,
                 std::ostream& out, std::ostream& err);

// A section's text with the parts that differ between runs of the same command left out, line by
// line (CR LF and LF alike).
std::string ComparableSection(const std::string& text);
