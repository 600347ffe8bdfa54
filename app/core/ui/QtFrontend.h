#pragma once

#include "core/Frontend.h"

#include <atomic>
#include <functional>

class MessagePresenter;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QWidget;
class ReportView;

// The desktop program's Frontend: message boxes over the window in front, the message log pane,
// the status bar with its progress bar, and the report view of the main window.
//
// A command's body runs on a worker thread (RunWork) while the window stays alive. Calls from
// that thread reach the widgets as queued calls on the interface thread, in the order they were
// made, carrying values (texts, the data set's state), never references into the data set; a
// message box, question or dialog blocks only the worker until the user has answered. One body
// runs at a time: RunWork while a body runs is a mistake of the program (std::logic_error).
// Progress values are merged: the bar shows the latest one without a queued call per value.
class QtFrontend : public Frontend {
public:
    // Ends the program with a status; tests put a recorder in its place.
    using ExitFunction = std::function<void(int status)>;
    static constexpr int kRuntimeErrorStatus = 70;

    struct Widgets {
        QWidget* window = nullptr;
        QPlainTextEdit* log = nullptr;
        QLabel* status = nullptr;
        QProgressBar* progress = nullptr;
        ReportView* report = nullptr;
        std::function<void(const DataState&)> menuEnable;
        std::function<void()> menuDisable;
        // The reading-frame warning, shown over the window in front; the program decides which
        // dialog that is.
        std::function<void(Session&, QWidget* parent)> codonWarning;
        // The viewer of converted files, modal over parent.
        std::function<void(const std::string& path, const std::string& formatName, QWidget* parent)>
            viewer;
        // Told on the interface thread when a command's body starts (true) and ends (false), so
        // that the window offers Stop meanwhile.
        std::function<void(bool running)> running;
    };

    QtFrontend(MessagePresenter& presenter, ExitFunction exit);
    // The widgets exist only after the window was built, which needs the session, which needs
    // this frontend: they are attached afterwards.
    void Attach(Widgets widgets) { m_widgets = std::move(widgets); }

    void ShowMessage(const MessageBox& box) override;
    bool AskYesNo(const MessageBox& question) override;
    std::optional<std::string> AskText(const MessageBox& question,
                                       const std::string& proposal) override;
    void Log(const std::string& line) override;
    void SetStatus(const std::string& text) override;
    void PlaceProgressBar(bool show) override;
    void SetProgressMax(int max) override;
    void SetProgress(int value) override;
    void ShowReport(const std::string& path, const std::string& anchor) override;
    void ShowConvertedFile(const std::string& path, const std::string& formatName) override;
    void RunWork(const std::function<void()>& work) override;
    void Yield() override;
    void MenuEnable(const DataState& state) override;
    void MenuDisable() override;
    void ReportRuntimeError(const MessageBox& report) override;
    void ShowCodonWarning(Session& session) override;

    // Whether a command's body is running, and the user's request that it end at its next
    // progress point.
    bool Running() const { return m_running; }
    void RequestStop() { m_stopRequested = true; }
    bool StopRequested() const { return m_stopRequested; }

    MessagePresenter& Presenter() { return m_presenter; }

    // Ends the program at once with the status.
    void EndNow(int status) { m_exit(status); }

    // Boxes belong to the dialog in front, or to the main window when none is open.
    QWidget* BoxParent() const;

private:
    // Runs fn on the interface thread (see UiThread::Run).
    void OnUi(std::function<void()> fn, bool wait);
    // On the worker: throws CommandStopped once the user asked to stop.
    void CheckStop();

    MessagePresenter& m_presenter;
    ExitFunction m_exit;
    Widgets m_widgets;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_stopDelivered{false};
    // The latest progress value from the worker, and whether a call showing it is on its way.
    std::atomic<int> m_latestProgress{0};
    std::atomic<bool> m_progressPosted{false};
};

// Ends the process at once: what the runtime error report and a busy File > Exit do.
void EndProgramNow(int status);
