#pragma once

#include "core/DataState.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Session;

// A message box as the user sees it: a title, lines of text, an icon. Lines are shown joined by
// line breaks; the texts are the program's own and are compared exactly in tests.
struct MessageBox {
    enum class Icon { None, Exclamation, Critical };

    std::string title;
    std::vector<std::string> lines;
    Icon icon = Icon::Exclamation;

    // The text as one string, lines joined by CR LF as a message box shows it.
    std::string Text() const;
    bool operator==(const MessageBox&) const = default;
};

// Thrown at a progress point of a command the user stopped; the command wrapper notes in the
// report that the command was stopped. Never a runtime error.
class CommandStopped : public std::runtime_error {
public:
    CommandStopped() : std::runtime_error("stopped by the user") {}
};

// Everything the logic asks of whoever shows it: the desktop window, the batch tool or a test.
// The logic never shows anything itself; it calls these.
class Frontend {
public:
    virtual ~Frontend() = default;

    // A modal box with an OK button.
    virtual void ShowMessage(const MessageBox& box) = 0;
    // A Yes/No question whose default answer is No; returns true for Yes.
    virtual bool AskYesNo(const MessageBox& question) = 0;
    // A question answered with a line of text, offered with proposal already typed in; nothing
    // when the user cancels.
    virtual std::optional<std::string> AskText(const MessageBox& question,
                                               const std::string& proposal) = 0;

    // The message log: one line per finished step.
    virtual void Log(const std::string& line) = 0;
    // The first status panel; "" when idle.
    virtual void SetStatus(const std::string& text) = 0;
    // Shows the progress bar with value 0 (when show is true).
    virtual void PlaceProgressBar(bool show) = 0;
    virtual void SetProgressMax(int max) = 0;
    virtual void SetProgress(int value) = 0;

    // The report view shows the report file, re-read from disk, at the anchor ("" = top).
    virtual void ShowReport(const std::string& path, const std::string& anchor) = 0;

    // The viewer of converted files (NEXUS, MEGA): shows the file modally, where the user reads,
    // edits and saves it, and returns when the viewer is closed. formatName ("NEXUS" or "MEGA")
    // gives its caption and save filter. Without a window there is nothing to show.
    virtual void ShowConvertedFile(const std::string& path, const std::string& formatName) = 0;

    // Runs the body of a command (an analysis, a load) and returns when it is done. The desktop
    // runs it on a worker thread while its window stays alive, so that every other call of this
    // interface may come from that thread; the batch tool and tests run it at once.
    virtual void RunWork(const std::function<void()>& work) = 0;

    // A point where a long command lets the window repaint and move its progress bar, and where
    // a command the user stopped ends: it throws CommandStopped then. Progress values are such
    // points too.
    virtual void Yield() = 0;
    // Re-applies the command enabling rules after the loaded flags changed, and shows what the
    // data set holds: state is taken by the caller, who owns the data set at that moment, so the
    // window never reads the data set while a worker writes it.
    virtual void MenuEnable(const DataState& state) = 0;
    // Disables the command groups while a command runs.
    virtual void MenuDisable() = 0;

    // The reading-frame warning an analysis that reads codons shows before it starts: the user
    // either proceeds or first sets the frames (the desktop opens the reading-frame dialog from
    // it). The analysis goes on either way; without a window it goes on at once.
    virtual void ShowCodonWarning(Session& session) = 0;

    // The runtime error report. The desktop program ends after showing it; the batch tool exits
    // with status 70; a test records it. Returning from here means the command is abandoned.
    virtual void ReportRuntimeError(const MessageBox& report) = 0;
};
