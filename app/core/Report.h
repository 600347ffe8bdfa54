#pragma once

#include "core/Frontend.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Workspace;

// The running HTML report: one file, "~vextout.htm" in the temporary folder, that every analysis
// appends its section to and the report view shows. The file begins with "<HTML>"; each write is
// one line ended by CR LF; a section begins with an anchor named after the time of day so that the
// view can jump to it. The file stays open from an analysis' first line to its UpdateWeb.
class Report {
public:
    // Seconds since midnight, as the system clock tells them; tests pass their own.
    using Clock = std::function<long()>;
    static long SystemSecondsSinceMidnight();

    Report(Frontend& ui, std::string tempPath, Clock clock = SystemSecondsSinceMidnight);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    static constexpr const char* kFileName = "~vextout.htm";
    const std::string& Path() const { return m_path; }
    bool IsOpen() const { return m_open; }

    // The anchor name of a new section: the integer part of the time of day as a fraction of a
    // day times 1000000 (noon gives "500000").
    std::string NewAnchor() const;
    long SecondsSinceMidnight() const { return m_clock(); }

    // Appends one line: the anchor markup (when anchor is not empty) followed by html. Creates
    // the file with "<HTML>" when it does not exist.
    void AddHTML(std::string_view html, std::string_view anchor = {});
    // Closes the file and has the view show it at the anchor.
    void UpdateWeb(std::string_view anchor);
    // Closes and deletes the file; the next section starts a new one.
    void Clear();

    // Markup a section has opened and not closed yet ("</table>", "</tr>"), innermost last. A
    // stop writes what is still open before its note, and so does the start of the next section,
    // so that every section closes what it opens however it ended. Closed drops the innermost.
    void Opened(std::string closer);
    void Closed();
    // What a stop of the section under way says was written by then ("Stopped by the user after
    // 2 of 7 loci."), as the analysis goes on; without one the stop says the results above are
    // incomplete. A new section starts without one.
    void SetStopNote(std::string text);
    // After an unexpected error: writes what the section under way left open and closes the
    // file, so that the report stays readable (the batch tool keeps it). Never throws.
    void CloseOpenMarkup() noexcept;

    // After a command the user stopped: a line saying so ends the section under way, closing
    // what it left open (sectionBegun: the command began a section, written out or not), or
    // makes a short section of its own when none was begun; the view shows it.
    void NoteStopped(bool sectionBegun);
    static constexpr const char* kStoppedInSection =
        "<p><b>Stopped by the user: the results above are incomplete.</b></p><hr>";
    static constexpr const char* kStoppedBeforeSection =
        "<p><b>Stopped by the user before any results were written.</b></p><hr>";

    // Whether sections were written since the report was last saved or cleared. A save covers
    // the sections written when it began (SectionsWritten); it may end while a later command
    // writes new ones, which stay unsaved.
    bool HasUnsavedSections() const { return m_sectionsWritten > m_sectionsSaved; }
    long SectionsWritten() const { return m_sectionsWritten; }
    void MarkSaved(long sectionsWritten);

    // "<h4>S/N strains selected </h4>", the heading of every analysis over isolates.
    static std::string StrainsSelectedHeading(const Workspace& ws);

    // A line that goes under the heading of the command's section: the first line the command
    // writes with an anchor marks the place, and the line is made and put there when the section
    // is first shown (or when the command ends unshown). It is made that late because what it
    // says (the seed the clock chose) is known only once the command has run; it is put in before
    // the view takes in the section, so the view never sees the file change under it.
    void ExpectNoteUnderHeading(std::function<std::string()> note);
    // Puts the note in if its place was written and it is not in yet; forgets it either way.
    void EndNoteUnderHeading();

private:
    void Open();
    void Close();
    void InsertNote();

    Frontend& m_ui;
    std::string m_path;
    Clock m_clock;
    std::ofstream m_file;
    bool m_open = false;
    void WriteClosers();

    std::string m_sectionAnchor; // anchor of the last section begun
    std::vector<std::string> m_closers;
    std::string m_stopNote;
    // Counted, never reset, so that a save that ends late cannot cover a section written after
    // it began. The worker writes sections while the window may end a save.
    std::atomic<long> m_sectionsWritten{0};
    std::atomic<long> m_sectionsSaved{0};
    // The file's length as written so far, while it is open.
    std::uintmax_t m_length = 0;
    std::function<std::string()> m_note;
    std::optional<std::uintmax_t> m_notePlace; // just after the heading line
};
