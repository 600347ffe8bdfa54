/*
 * Writes the HTML report through a stream opened for appending on first use. It keeps a running
 * byte count, so that a note can later be spliced in under a section's heading, and a stack of the
 * markup each section still has open. AddHTML opens the file, UpdateWeb closes it, puts in any
 * pending note and has the frontend show it, and Clear closes and deletes it. A stop, an error or
 * the next section writes the open markup first. Written and saved section counts are atomics, so
 * a save that ends late is compared against what it covered.
 */
#include "core/Report.h"

#include "core/Workspace.h"
#include "platform/AppError.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iterator>

long Report::SystemSecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

Report::Report(Frontend& ui, std::string tempPath, Clock clock)
    : m_ui(ui), m_path(std::move(tempPath) + kFileName), m_clock(std::move(clock)) {}

Report::~Report() {
    if (m_open)
        m_file.close();
}

std::string Report::NewAnchor() const {
    // Noon, 43200 seconds, is 0.5 of a day and gives the anchor "500000".
    const double fractionOfDay = static_cast<double>(m_clock()) / 86400.0;
    return std::to_string(static_cast<long>(fractionOfDay * 1000000.0));
}

void Report::Open() {
    std::error_code ec;
    // An existing report is appended to, and its size becomes the length. A new one is created
    // with the "<HTML>" line, 6 characters plus CR LF making 8.
    const bool exists = std::filesystem::exists(m_path, ec);
    m_file.clear();
    m_file.open(m_path, exists ? std::ios::binary | std::ios::app
                               : std::ios::binary | std::ios::out | std::ios::trunc);
    if (!m_file)
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + m_path);
    m_length = exists ? std::filesystem::file_size(m_path, ec) : 0;
    if (ec)
        m_length = 0;
    if (!exists) {
        m_file << "<HTML>\r\n";
        m_length = 8;
    }
    m_open = true;
}

void Report::AddHTML(std::string_view html, std::string_view anchor) {
    if (!m_open)
        Open();
    // An anchor starts a new section: markup the previous section left open is closed first, and
    // its stop note is dropped.
    if (!anchor.empty()) {
        WriteClosers();
        m_file << "<a name=\"" << anchor << "\"></a>";
        m_sectionAnchor = anchor;
        m_stopNote.clear();
        ++m_sectionsWritten;
        // The anchor markup adds 15 characters around the name, 9 before it and 6 after. The
        // line's CR LF is counted with html below.
        m_length += 15 + anchor.size();
    }
    m_file << html << "\r\n";
    if (!m_file)
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + m_path);
    m_length += html.size() + 2;
    // The place is taken after the first anchored line once a note is expected, which is just
    // after the heading line, and later anchored lines do not move it.
    if (!anchor.empty() && m_note && !m_notePlace)
        m_notePlace = m_length;
}

void Report::Close() {
    if (!m_open)
        return;
    m_file.close();
    m_open = false;
    // close sets failbit when writing out the buffered lines fails.
    if (m_file.fail())
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + m_path);
}

void Report::UpdateWeb(std::string_view anchor) {
    Close();
    // The note is put in before the view is told to show the file, so the view never sees the file
    // change.
    if (m_notePlace)
        InsertNote();
    m_ui.SetStatus("Updating display ...");
    std::error_code ec;
    if (std::filesystem::exists(m_path, ec))
        m_ui.ShowReport(m_path, std::string(anchor));
    m_ui.SetStatus("");
}

void Report::Opened(std::string closer) {
    m_closers.push_back(std::move(closer));
}

void Report::Closed() {
    if (!m_closers.empty())
        m_closers.pop_back();
}

void Report::SetStopNote(std::string text) {
    m_stopNote = std::move(text);
}

void Report::WriteClosers() {
    if (m_closers.empty())
        return;
    std::string line;
    // Closers are written innermost first, all on one line: {"</table>", "</tr>"} gives
    // "</tr></table>".
    for (auto it = m_closers.rbegin(); it != m_closers.rend(); ++it)
        line += *it;
    m_closers.clear();
    m_file << line << "\r\n";
}

void Report::CloseOpenMarkup() noexcept {
    if (m_closers.empty())
        return;
    try {
        if (!m_open)
            Open();
        WriteClosers();
        Close();
    } catch (...) {
        // The error under way is the one to report; a report that cannot be written says so
        // at its next line.
        m_closers.clear();
    }
}

void Report::NoteStopped(bool sectionBegun) {
    // When no section was begun, or no anchor was ever written, the stop gets a short anchored
    // section of its own.
    if (sectionBegun && !m_sectionAnchor.empty()) {
        const std::string anchor = m_sectionAnchor;
        if (!m_open)
            Open();
        // Called directly because AddHTML writes the closers only for a line that has an anchor.
        WriteClosers();
        AddHTML(m_stopNote.empty() ? std::string(kStoppedInSection)
                                   : "<p><b>" + m_stopNote + "</b></p><hr>");
        UpdateWeb(anchor);
        return;
    }
    const std::string anchor = NewAnchor();
    AddHTML(kStoppedBeforeSection, anchor);
    UpdateWeb(anchor);
}

void Report::MarkSaved(long sectionsWritten) {
    long saved = m_sectionsSaved;
    // Raises m_sectionsSaved to sectionsWritten but never lowers it, so a save that finishes after
    // a later one cannot undo it. A failed exchange reloads saved and tries again.
    while (saved < sectionsWritten &&
           !m_sectionsSaved.compare_exchange_weak(saved, sectionsWritten))
        ;
}

void Report::Clear() {
    if (m_open) {
        m_file.close();
        m_open = false;
    }
    m_sectionAnchor.clear();
    m_closers.clear();
    m_stopNote.clear();
    m_note = nullptr;
    m_notePlace.reset();
    // Marking every written section as saved makes HasUnsavedSections false after a clear, while
    // the written count keeps rising.
    MarkSaved(m_sectionsWritten);
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
}

std::string Report::StrainsSelectedHeading(const Workspace& ws) {
    // With 3 of 10 isolates selected this gives "<h4>3/10 strains selected </h4>".
    return "<h4>" + std::to_string(ws.CountStrainSelect()) + "/" + std::to_string(ws.NumStrains) +
           " strains selected </h4>";
}

void Report::ExpectNoteUnderHeading(std::function<std::string()> note) {
    m_note = std::move(note);
    // The old place is forgotten, so only an anchored line written after this call marks a place.
    m_notePlace.reset();
}

void Report::EndNoteUnderHeading() {
    if (m_notePlace) {
        // A section left open (a stopped command) stays open for the line that ends it.
        const bool wasOpen = m_open;
        Close();
        InsertNote();
        if (wasOpen)
            Open();
    }
    m_note = nullptr;
}

void Report::InsertNote() {
    // The place and note are cleared before any write, so a throw below leaves no note pending.
    const std::uintmax_t place = *m_notePlace;
    m_notePlace.reset();
    const std::string line = m_note() + "\r\n";
    m_note = nullptr;
    // The file is opened again for reading and writing, as the member stream appends only and is
    // already closed by the callers.
    std::fstream file(m_path, std::ios::binary | std::ios::in | std::ios::out);
    if (!file)
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + m_path);
    // Only the command's own section lies behind the place; it moves down by the line.
    file.seekg(static_cast<std::streamoff>(place));
    std::string rest((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reading to the end set eofbit; without clear, seekp and the write would fail.
    file.clear();
    file.seekp(static_cast<std::streamoff>(place));
    file << line << rest;
    file.flush();
    if (!file)
        throw AppError(AppError::kPathFileAccess, "Path/File access error: " + m_path);
}
