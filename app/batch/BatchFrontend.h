#pragma once

#include "core/Frontend.h"

#include <iosfwd>
#include <optional>
#include <string>

// The batch tool's side of the Frontend: message boxes go to stderr as "Title: line line ...",
// the message log to stdout, one line each. Questions get the answer that lets the run go on.
class BatchFrontend : public Frontend {
public:
    BatchFrontend(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    void ShowMessage(const MessageBox& box) override;
    bool AskYesNo(const MessageBox& question) override;
    // The one text question of the program is the name of a species to create for a profile
    // table; its answer is given beforehand (--new-species). Without one there is no answer.
    std::optional<std::string> AskText(const MessageBox& question,
                                       const std::string& proposal) override;
    void SetTextAnswer(std::optional<std::string> answer) { m_textAnswer = std::move(answer); }
    void Log(const std::string& line) override;
    void SetStatus(const std::string&) override {}
    void PlaceProgressBar(bool) override {}
    void SetProgressMax(int) override {}
    void SetProgress(int) override {}
    void ShowReport(const std::string&, const std::string&) override {}
    void ShowConvertedFile(const std::string&, const std::string&) override {}
    // Without a window there is nothing to repaint, no menu to enable and no warning to show:
    // an analysis that reads codons goes on at once, as after Proceed.
    void RunWork(const std::function<void()>& work) override { work(); }
    void Yield() override {}
    void MenuEnable(const DataState&) override {}
    void MenuDisable() override {}
    void ShowCodonWarning(Session&) override {}
    void ReportRuntimeError(const MessageBox& report) override;

    bool RuntimeErrorReported() const { return m_runtimeError; }

    // A box as one line: its title, a colon, its lines joined by a space.
    static std::string OneLine(const MessageBox& box);

private:
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_runtimeError = false;
    std::optional<std::string> m_textAnswer;
};
