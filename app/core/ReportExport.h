#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Workspace;

// Saving the report under a name of the user's choice so that it travels. The pictures and
// expanded views a report links to live in the temporary folder, which is emptied when the program
// closes; so every local file the page carries along is copied into a folder beside the saved
// page, "NAME_files/" for a page "NAME.htm", and its links are rewritten to point there. The
// window's Save and `tavrin-batch --report` both save this way.
namespace ReportExport {

// Text of the page as a browser reads it: the character references the report writer produces
// (&amp; &lt; &gt; &quot; &apos;) and numeric ones decoded; anything else stays.
std::string DecodeReferences(std::string_view text);

// A link of a page to a local file.
struct LocalLink {
    // The attribute value in the page, [begin, end), as it stands (quotes excluded).
    std::size_t begin = 0;
    std::size_t end = 0;
    // The file it names, absolute; relative links are taken against the page's folder.
    std::string file;
    // Its query and fragment as they stand in the page ("#p2", "?v=1"), kept on the new link.
    std::string suffix;
};

// The links the saved page carries along: the source of every picture (<img src>) that names a
// local file, and every link (<a href>) to a local file that lies in tempFolder or is a picture or
// an expanded view (.svg, .wmf, .ps, .nwk, .graphml and the like). Links to other places (web
// addresses, anchors in the page, "data:" pictures) are left alone. A link's value is read as a
// browser reads it: character references decoded, "file:" addresses and %-escapes understood.
std::vector<LocalLink> FindLocalLinks(std::string_view page, const std::string& pageFolder,
                                      const std::string& tempFolder);

// "NAME_files" for the destination "…/NAME.htm": the folder that holds what the page links to.
std::string FilesFolderName(const std::string& destination);

struct Outcome {
    bool saved = false;
    // When not saved: the file or folder that could not be read or written, and why.
    std::string failedPath;
    std::string error;
    // The files copied into the folder, by their names there, in the order of the page.
    std::vector<std::string> copied;
    // Linked files that did not exist. Those in the temporary folder are still pointed into the
    // new folder, so that no saved link leads into the temporary folder, where a later run may
    // write another file under the same name.
    std::vector<std::string> missing;
};

// What the top of a saved report says of the run besides its input files, which it finds in the
// sections' reproduce lines (core/Reproduce.h).
struct Provenance {
    std::string species;
    std::vector<std::string> loci;
    // "" = the time of the save, in UTC.
    std::string date;
};

// The species and loci of the data set.
Provenance ProvenanceOf(const Workspace& ws);

// The <head> (character set and title) and the block at the top of a saved report: the program
// and its version, the date, the species with its loci, and every file the sections read, with
// its size and SHA-256 digest. Lines end with CR LF as the report's do.
std::string TopOfSavedReport(std::string_view page, const Provenance& provenance);
// The class of the top block's table rows of input files: path, bytes, digest.
inline constexpr std::string_view kInputRowStart = "<tr class=\"input\"><td>";

// The name a linked file gets in the folder, from where the page links to it: the analysis of
// its section (from the section's reproduce line, else its heading), the BURST group definition
// and group, whether it is an expanded view, and the file's own extension —
// "burst-gd6-group-12.svg", "upgma.nwk"; outside any section, the file's own name. pageTextBefore
// is the page up to the link.
std::string ReadableName(std::string_view pageTextBefore, bool isPicture, const std::string& file,
                         std::size_t numLoci);

// Writes the report page to destination, with what it links to copied into FilesFolderName
// beside it (the folder is made only when there is something to copy; files already there under
// other names are left alone), and the top block after the page's first line. Linked files get
// readable names (ReadableName); a clash between two files of one name gets "_2", "_3"…; the
// metafile beside each copied SVG picture goes along under the picture's name, for office
// programs. Every other byte of the page other than the rewritten links is kept. progress, when
// given, hears how many of the linked files are done, of how many, after each one (copying the
// pictures of a large report takes most of the time); it is called on the thread that saves.
using Progress = std::function<void(std::size_t done, std::size_t total)>;
Outcome SaveReport(const std::string& page, const std::string& destination,
                   const std::string& tempFolder, const Provenance& provenance = {},
                   const Progress& progress = {});

} // namespace ReportExport
