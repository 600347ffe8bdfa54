#pragma once

#include "core/Frontend.h"

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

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

    // "<h4>S/N strains selected </h4>", the heading of every analysis over isolates.
    static std::string StrainsSelectedHeading(const Workspace& ws);

private:
    void Open();
    void Close();

    Frontend& m_ui;
    std::string m_path;
    Clock m_clock;
    std::ofstream m_file;
    bool m_open = false;
};
