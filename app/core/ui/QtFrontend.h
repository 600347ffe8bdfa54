#pragma once

#include "core/Frontend.h"

#include <functional>

class MessagePresenter;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QWidget;
class ReportView;

// The desktop program's Frontend: message boxes over the window in front, the message log pane,
// the status bar with its progress bar, and the report view of the main window.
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
        std::function<void()> menuEnable;
        std::function<void()> menuDisable;
        // The reading-frame warning, shown over the window in front; the program decides which
        // dialog that is.
        std::function<void(Session&, QWidget* parent)> codonWarning;
        // The viewer of converted files, modal over parent.
        std::function<void(const std::string& path, const std::string& formatName, QWidget* parent)>
            viewer;
    };

    QtFrontend(MessagePresenter& presenter, ExitFunction exit);
    // The widgets exist only after the window was built, which needs the session, which needs
    // this frontend: they are attached afterwards.
    void Attach(Widgets widgets) { m_widgets = std::move(widgets); }

    void ShowMessage(const MessageBox& box) override;
    bool AskYesNo(const MessageBox& question) override;
    void Log(const std::string& line) override;
    void SetStatus(const std::string& text) override;
    void PlaceProgressBar(bool show) override;
    void SetProgressMax(int max) override;
    void SetProgress(int value) override;
    void ShowReport(const std::string& path, const std::string& anchor) override;
    void ShowConvertedFile(const std::string& path, const std::string& formatName) override;
    void Yield() override;
    void MenuEnable() override;
    void MenuDisable() override;
    void ReportRuntimeError(const MessageBox& report) override;
    void ShowCodonWarning(Session& session) override;

    // Ends the program at once with the status.
    void EndNow(int status) { m_exit(status); }

    // Boxes belong to the dialog in front, or to the main window when none is open.
    QWidget* BoxParent() const;

private:
    MessagePresenter& m_presenter;
    ExitFunction m_exit;
    Widgets m_widgets;
};

// Ends the process at once: what the runtime error report and a busy File > Exit do.
void EndProgramNow(int status);
