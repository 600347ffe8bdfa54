#pragma once

#include "core/Frontend.h"

class QLabel;
class QProgressBar;

// What a data dialog with its own status bar gives the logic: messages, questions, the log and
// the command rules go to the program's frontend; the status text and the progress bar are the
// dialog's own.
class DialogFrontend : public Frontend {
public:
    DialogFrontend(Frontend& program, QLabel* status, QProgressBar* progress)
        : m_program(program), m_status(status), m_progress(progress) {}

    void ShowMessage(const MessageBox& box) override { m_program.ShowMessage(box); }
    bool AskYesNo(const MessageBox& question) override { return m_program.AskYesNo(question); }
    std::optional<std::string> AskText(const MessageBox& question,
                                       const std::string& proposal) override {
        return m_program.AskText(question, proposal);
    }
    void Log(const std::string& line) override { m_program.Log(line); }
    void SetStatus(const std::string& text) override;
    void PlaceProgressBar(bool show) override;
    void SetProgressMax(int max) override;
    void SetProgress(int value) override;
    void ShowReport(const std::string& path, const std::string& anchor) override {
        m_program.ShowReport(path, anchor);
    }
    void ShowConvertedFile(const std::string& path, const std::string& formatName) override {
        m_program.ShowConvertedFile(path, formatName);
    }
    void RunWork(const std::function<void()>& work) override { m_program.RunWork(work); }
    void Yield() override { m_program.Yield(); }
    void MenuEnable(const DataState& state) override { m_program.MenuEnable(state); }
    void MenuDisable() override { m_program.MenuDisable(); }
    void ShowCodonWarning(Session& session) override { m_program.ShowCodonWarning(session); }
    void ReportRuntimeError(const MessageBox& report) override {
        m_program.ReportRuntimeError(report);
    }

private:
    Frontend& m_program;
    QLabel* m_status;
    QProgressBar* m_progress;
};
