#pragma once

#include <functional>
#include <string>
#include <string_view>

class Frontend;
struct Session;
struct Workspace;

// The sequences of the single-locus file written as a NEXUS or a MEGA file. Only the sequences
// whose SingleAlleleSelected flag is set are written, in file order; sequence i is named by the
// locus name followed directly by i (gdh12), whatever its FASTA header said. Every line ends in
// CR LF.
//
// The desktop command writes the temporary file "~vext.tmp", shows it in the viewer and deletes it
// afterwards (SeqNexus, SeqMega); the batch tool writes straight to the file it is given
// (WriteNexus, WriteMega). Both write the same bytes, and they are also the bytes that the
// viewer's Save writes for the unchanged text (see SavedFileText).
namespace ConvertFormat {

enum class Format { Nexus, Mega };

// "NEXUS" or "MEGA": the ConvertedFormatName of the viewer.
const char* FormatName(Format format);
// The operation name that the runtime error report gives: "ConvertFormat.SeqNexus" or
// "ConvertFormat.SeqMega".
const char* QualifiedName(Format format);

inline constexpr const char* kTempFileName = "~vext.tmp";
// TempPath + "~vext.tmp".
std::string TempFilePath(const Workspace& ws);

// The sequence with a space after every 10th character and, after every 50th, that space
// followed by CR LF: a full line holds five blocks of ten bases, each block followed by a space.
std::string AddSpaces(std::string_view sequence);

// The current date and time of day as the file header names them: the system's short date and
// time formats (the C library's %x and %X in the program's locale), joined by a space.
std::string ConversionStamp();

// The whole file for the selected sequences of the data set; stamp is the date and time for the
// NEXUS header. The writers below produce exactly these bytes.
std::string NexusText(const Workspace& ws, const std::string& stamp);
std::string MegaText(const Workspace& ws);

// Writes the file to path with the status text "Converting sequences to NEXUS format ..." and a
// progress bar running to SingleNumSeqs, then logs "<FASTA file path> converted to NEXUS file
// format" and sets ConvertedFormatName. A file that cannot be written gets the "File not saved!"
// message and false (the data set is unchanged).
bool WriteNexus(Session& session, const std::string& path);
bool WriteMega(Session& session, const std::string& path);
bool Write(Session& session, Format format, const std::string& path);

// Convert > Sequences to NEXUS / MEGA format: writes the temporary file, has the frontend show it
// in the viewer, and deletes it once the viewer is closed. False when the file could not be
// written (nothing is shown then).
bool SeqNexus(Session& session);
bool SeqMega(Session& session);
bool Convert(Session& session, Format format);

// ---- The viewer's text
// ---------------------------------------------------------------------------

// A file as the viewer's text box holds it: lines separated by '\n' whatever the file's line ends
// (CR LF, LF or a lone CR), and the line end that closes the file's last line dropped, so that it
// does not show as an extra, empty line.
std::string ViewerText(std::string_view fileBytes);

// What Save writes for the text of the box: every line break as CR LF, and the whole text
// followed by one more CR LF. For a file we wrote, SavedFileText(ViewerText(file)) == file.
std::string SavedFileText(std::string_view viewerText);

// Reads a file for the viewer (bytes as they are; see ViewerText). A file that cannot be read
// gets the "File not loaded!" message and false.
bool LoadViewerFile(const std::string& path, std::string& viewerText, Frontend& ui);

// Writes SavedFileText(viewerText) to path. A file that cannot be written (a read-only folder, a
// full disk) gets the "File not saved!" message and false.
bool SaveViewerFile(const std::string& path, std::string_view viewerText, Frontend& ui);

} // namespace ConvertFormat
