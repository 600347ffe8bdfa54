#pragma once

#include "core/ReportExport.h"
#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "core/ui/MessagePresenter.h"
#include "core/ui/QtFrontend.h"
#include "workbench/ProfileFileWatch.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <string>

class ElidedLabel;
class HelpWindow;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QToolBar;
class QToolButton;
class ReportFindBar;
class ReportView;
struct MenuItemSpec;

// The main window: toolbar, report view, message log and status bar, the menus with every
// command, the launch sequence, the enabling rules and the closing sequence.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        std::string appPath;  // with a trailing '/'
        std::string tempPath; // with a trailing '/', or "" when the system has none
        // Shows the message boxes; nullptr = real modal boxes.
        MessagePresenter* presenter = nullptr;
        // Ends the program at once (runtime error, File > Exit while a command runs);
        // empty = end the process.
        QtFrontend::ExitFunction exit;
        // Leaves the event loop (File > Exit while idle); empty = QCoreApplication::exit.
        std::function<void(int)> quit;
        // The analyses of the menus; nullptr = every analysis of the program. Tests add their own.
        const AnalysisTable* analyses = nullptr;

        // The program's own folder, and tempFolder (a folder of this copy's own) for its files.
        static Options ForThisSystem(const std::string& tempFolder);
    };

    explicit MainWindow(Options options);
    ~MainWindow() override;

    // The launch sequence; false when the program cannot start (the message was shown).
    bool Launch();

    Session& GetSession() { return m_session; }
    CommandTable& Commands() { return m_commands; }
    // The action of a command of the window or of an analysis (by its batch name).
    QAction* ActionFor(const CommandKey& command) const;

    // The enabling rules and the status text, from what the data set holds. The window reads the
    // data set itself only while no command runs; during a run it is told the state by the worker.
    void MenuEnable();
    void MenuEnable(const DataState& state);
    // The command groups disabled while a command runs.
    void MenuDisable();

    // Runs a command as its menu entry does, under the error trap.
    void RunCommand(const CommandKey& command);

    // Stop (its button and Esc): the running command ends at its next progress point.
    void StopCommand();

    // The permanent status text: the species and what is loaded.
    static QString DataSummaryText(const DataState& state);
    // The window's title: the profile file's name ("" = none) and the species, and "[*]" where
    // the mark of unsaved results goes.
    static QString TitleText(const DataState& state, const QString& profileFile);
    // Where a window of that size goes beside the main window's frame: to its right, else to its
    // left, else over its right edge, always within the screen's available area.
    static QRect PlaceBeside(const QRect& frame, const QSize& size, const QRect& available);

    static constexpr const char* kBlankPage = "blank.htm";

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus(const AnalysisTable& analyses);
    QAction* AddCommandAction(QMenu* menu, const QString& caption, const char* objectName,
                              const CommandKey& command);
    void BuildToolbar();
    void BuildCentralArea();
    void BuildStatusBar();
    void BuildFindEntries();
    // The title and what is offered for the report, from what the report and the data set hold.
    void ShowReportState();
    bool ReportHasContent() const;
    void RegisterShellCommands();
    void ApplyGeometry();
    void SaveGeometry();
    void ShowRunning(bool running);
    // While a command runs: asks whether to stop it (Yes stops it). The window stays either way.
    void OfferToStop();
    // Before the program ends: false when the user chose to keep it open. Report sections that
    // were never saved are offered for saving first.
    bool ReadyToClose();
    // Before results that were never saved go: asks the question of the close box, with its
    // second line; false when the user cancelled (or a save failed).
    bool UnsavedResultsMayGo(const char* question);
    // File > Save; false when nothing was written (cancelled or failed).
    bool SaveReportFile();
    // Writes the page with its files beside it off the window's thread, waiting for it.
    ReportExport::Outcome SaveReportAside(const std::string& page, const std::string& destination);

    // Shell commands.
    void SaveReport();
    void PrintReport();
    void CopyReport();
    void SelectAllReport();
    void ClearDisplay();
    void SetTextSize(int entry);
    void NextTextSize();
    void OpenSpecies();
    void OpenHelp(bool index);
    void ShowAbout();
    void Exit();

    QString BlankPagePath() const;

    std::unique_ptr<MessagePresenter> m_ownPresenter;
    QtFrontend m_frontend;
    Session m_session;
    CommandTable m_commands;
    CommandContext m_context;
    std::function<void(int)> m_quit;

    std::map<CommandKey, QAction*> m_actions;
    std::map<Command, QAction*> m_toolActions;
    std::map<CommandKey, std::string> m_operationNames;
    std::array<QAction*, 5> m_textSizeActions{};
    std::map<std::string, QMenu*> m_menus;
    QToolBar* m_toolbar = nullptr;
    ReportView* m_report = nullptr;
    ReportFindBar* m_find = nullptr;
    QPlainTextEdit* m_log = nullptr;
    ElidedLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_dataSummary = nullptr;
    QToolButton* m_stop = nullptr;
    QPointer<HelpWindow> m_help;
    // What the window was last told of the data set, and the file the profile table came from.
    DataState m_state;
    QString m_profileFile;
    ProfileFileWatch m_profileWatch;
};
