/*
 * Builds and drives the main window. Menus come from the menu catalogue and the analysis table,
 * alongside a toolbar, a tab area with the report (under a find bar) and the explorer above a log,
 * and a status bar with status text, data summary, progress bar and stop button. Each menu entry
 * and tool button carries a command key; RunCommand passes it to the command table, tagging error
 * reports with an operation name. The frontend writes into these widgets and calls MenuEnable,
 * MenuDisable and ShowRunning as data changes and runs start or end. Launch loads the data after
 * construction; closeEvent refuses while a command runs.
 */
#include "workbench/MainWindow.h"

#include "catalogue/AnalysisCatalogue.h"
#include "convert/ui/ViewerWindow.h"
#include "core/CommandRunner.h"
#include "core/Launch.h"
#include "core/ui/Icons.h"
#include "core/ui/ReportFindBar.h"
#include "core/ui/ReportView.h"
#include "core/ui/TextConvert.h"
#include "core/ui/TextSize.h"
#include "core/ui/Units.h"
#include "explore/ui/ExplorerTab.h"
#include "input/ui/CodonWarnDialog.h"
#include "platform/AppPaths.h"
#include "platform/TempFiles.h"
#include "workbench/CommandRegistry.h"
#include "workbench/ElidedLabel.h"
#include "workbench/HelpWindow.h"
#include "workbench/MenuCatalogue.h"
#include "workbench/WindowSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Uses the caller's presenter when the options give one; otherwise it makes a modal one and stores
// it in own, which the window keeps so the returned reference stays valid.
MessagePresenter& PresenterFor(const MainWindow::Options& options,
                               std::unique_ptr<MessagePresenter>& own) {
    if (options.presenter != nullptr)
        return *options.presenter;
    own = std::make_unique<ModalMessagePresenter>();
    return *own;
}

} // namespace

// Only the application and temporary paths are filled in; every other option keeps the default
// that Options gives it.
MainWindow::Options MainWindow::Options::ForThisSystem(const std::string& tempFolder) {
    Options options;
    options.appPath = AppPaths::ApplicationDirectory();
    options.tempPath = tempFolder;
    return options;
}

// Without a quit function in the options, quitting ends Qt's event loop with the given status.
MainWindow::MainWindow(Options options)
    : m_frontend(PresenterFor(options, m_ownPresenter), options.exit),
      m_session(m_frontend, options.appPath, options.tempPath), m_context{m_session, this},
      m_quit(options.quit ? options.quit : [](int status) { QCoreApplication::exit(status); }) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tavrin"));
    setWindowIcon(ProgramIcon());
    // A caller may pass its own analysis table; otherwise the window takes the full catalogue.
    const AnalysisTable& analyses = options.analyses != nullptr ? *options.analyses : AllAnalyses();
    // The order matters. The toolbar only names commands the menus left unnamed, and the find
    // entries need both the Edit menu and the find bar, which the central area creates.
    BuildMenus(analyses);
    BuildToolbar();
    BuildCentralArea();
    BuildFindEntries();
    BuildStatusBar();
    setMinimumSize(Units::TwipsToPixels(400), Units::TwipsToPixels(3750));

    // The frontend receives the widgets it writes to, plus callbacks for enabling and disabling
    // the menus, the codon warning, opening a viewer, and the start and end of runs.
    m_frontend.Attach(QtFrontend::Widgets{
        this, m_log, m_status, m_progress, m_report,
        [this](const DataState& state) { MenuEnable(state); }, [this] { MenuDisable(); },
        CodonWarnDialog::Show,
        [this](const std::string& path, const std::string& format, QWidget* parent) {
            ViewerWindow::View(m_frontend, path, format, parent);
        },
        [this](bool running) { ShowRunning(running); }});
    RegisterShellCommands();
    // Commands are registered only after every action exists, so the loop below can ask the
    // command table about each one.
    RegisterAllCommands(m_commands, analyses);
    // Until the launch sequence has run, nothing that needs data is offered.
    const DataState state = DataState::Of(m_session.ws);
    for (auto& [command, action] : m_actions)
        action->setEnabled(m_commands.IsEnabled(command, state));
    // A save that ends later (PDF) is told after its own handler has marked the report saved.
    connect(
        m_report, &ReportView::PdfSaved, this, [this] { ShowReportState(); }, Qt::QueuedConnection);
}

MainWindow::~MainWindow() = default;

// Records the action under its command so the enabling rules can reach it, and names its operation
// after the object name: mnuAnalysisGC gives frmMain.mnuAnalysisGC_Click. A later action with the
// same command replaces both records.
QAction* MainWindow::AddCommandAction(QMenu* menu, const QString& caption, const char* objectName,
                                      const CommandKey& command) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(objectName));
    m_actions[command] = action;
    m_operationNames[command] = std::string("frmMain.") + objectName + "_Click";
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return action;
}

// A catalogue item must come after its parent menu, since m_menus.at throws for a menu not yet
// made; separators and entries need a parent.
void MainWindow::BuildMenus(const AnalysisTable& analyses) {
    for (const MenuItemSpec& item : MainMenuCatalogue()) {
        QMenu* parent = item.parent != nullptr ? m_menus.at(item.parent) : nullptr;
        const QString caption = QString::fromLatin1(item.caption);
        switch (item.kind) {
        case MenuItemSpec::Kind::Menu: {
            QMenu* menu =
                parent != nullptr ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(QLatin1String(item.objectName));
            menu->menuAction()->setObjectName(QLatin1String(item.objectName) +
                                              QStringLiteral("Action"));
            m_menus[item.objectName] = menu;
            break;
        }
        case MenuItemSpec::Kind::Separator:
            parent->addSeparator()->setObjectName(QLatin1String(item.objectName));
            break;
        case MenuItemSpec::Kind::Entry: {
            // Text-size entries are checkable and kept by their index in m_textSizeActions. They
            // set the text size directly, not through the command table.
            if (item.textSizeEntry >= 0) {
                QAction* action = parent->addAction(caption);
                action->setObjectName(QLatin1String(item.objectName));
                const int entry = item.textSizeEntry;
                action->setCheckable(true);
                m_textSizeActions[static_cast<std::size_t>(entry)] = action;
                connect(action, &QAction::triggered, this, [this, entry] {
                    TrapErrors(m_frontend, "frmMain.mnuTextSize_Click", [&] {
                        SetTextSize(entry);
                        return true;
                    });
                });
                break;
            }
            // Every other entry carries a command; its shortcut is an empty string when it has
            // none.
            QAction* action = AddCommandAction(parent, caption, item.objectName, *item.command);
            if (*item.shortcut != '\0')
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            break;
        }
        }
    }
    // Each analysis into the submenu its row names, in the order of the rows' places there.
    std::vector<const Analysis*> rows;
    for (const Analysis& analysis : analyses)
        rows.push_back(&analysis);
    // The sort is stable, so rows with equal order keep their table order. Sorting across all
    // menus still leaves each submenu in ascending order.
    std::stable_sort(rows.begin(), rows.end(), [](const Analysis* a, const Analysis* b) {
        return a->menu.order < b->menu.order;
    });
    for (const Analysis* analysis : rows) {
        // An analysis naming a menu the window lacks stops construction with a logic_error rather
        // than being silently left out.
        const auto menu = m_menus.find(analysis->menu.parent);
        if (menu == m_menus.end())
            throw std::logic_error(std::string("the analysis \"") + analysis->batchName +
                                   "\" names the menu \"" + analysis->menu.parent +
                                   "\", which the window does not have");
        AddCommandAction(menu->second, QString::fromLatin1(analysis->menu.caption),
                         analysis->menu.objectName, analysis->batchName);
    }
}

void MainWindow::BuildToolbar() {
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(22, 22));
    // Tool buttons run the same commands as the menus, but are kept in m_toolActions so that
    // ShowReportState can enable the report buttons apart from the menu entries.
    for (const ToolButtonSpec& button : MainToolbarCatalogue()) {
        QAction* action =
            m_toolbar->addAction(ThemeIcon(button.iconName), QString::fromLatin1(button.key));
        action->setObjectName(QLatin1String(button.key));
        if (*button.toolTip != '\0')
            action->setToolTip(QString::fromLatin1(button.toolTip));
        const Command command = button.command;
        m_toolActions[command] = action;
        // A command a menu entry already named keeps the menu's operation name; FontSize is
        // skipped here and named once after the loop.
        if (command != Command::FontSize && m_operationNames.count(command) == 0)
            m_operationNames[command] = std::string("frmMain.Toolbar_") + button.key;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    m_operationNames[Command::FontSize] = "frmMain.Toolbar_FontSize";
}

void MainWindow::BuildCentralArea() {
    m_report = new ReportView;
    m_log = new QPlainTextEdit;
    m_log->setObjectName(QStringLiteral("txtSystem"));
    m_log->setReadOnly(true);
    // The log never shrinks below two lines of its font.
    m_log->setMinimumHeight(m_log->fontMetrics().lineSpacing() * 2);

    // The find bar sits over the report, shown while the reader looks for something.
    auto* reportArea = new QWidget;
    auto* reportLayout = new QVBoxLayout(reportArea);
    reportLayout->setContentsMargins(0, 0, 0, 0);
    reportLayout->setSpacing(0);
    // The find bar searches this report view only.
    m_find = new ReportFindBar(*m_report);
    reportLayout->addWidget(m_find);
    reportLayout->addWidget(m_report, 1);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("splitOutput"));
    // The report (with its find bar) and the population explorer share the window's main area.
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabMain"));
    // The report keeps the keyboard when the window opens, as Edit's commands act on it.
    tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs->addTab(reportArea, QStringLiteral("Report"));
    tabs->addTab(new ExplorerTab(m_session), QStringLiteral("E&xplorer"));
    splitter->addWidget(tabs);
    splitter->addWidget(m_log);
    splitter->setStretchFactor(0, 1);
    // When the window grows, only the tab area gains height; the log keeps its own.
    splitter->setStretchFactor(1, 0);
    // Neither pane can be dragged shut.
    splitter->setChildrenCollapsible(false);
    // The log takes what the window has beyond the report's share: about five lines.
    splitter->setSizes({Units::TwipsToPixels(4000), m_log->fontMetrics().lineSpacing() * 5 + 8});
    setCentralWidget(splitter);
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbStatus"));
    bar->setSizeGripEnabled(true);
    m_status = new ElidedLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("prgProgress"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(Units::TwipsToPixels(2400));
    // Capping the bar at the status label's height keeps the status bar from growing when a run
    // shows it.
    m_progress->setMaximumHeight(m_status->sizeHint().height());
    m_progress->setVisible(false);
    m_stop = new QToolButton;
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_stop->setIcon(ThemeIcon("process-stop"));
    m_stop->setText(QStringLiteral("Stop"));
    m_stop->setToolTip(QStringLiteral("Stop the running analysis (Esc)"));
    m_stop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_stop->setAutoRaise(true);
    // The stop button is hidden until ShowRunning reports a run.
    m_stop->setVisible(false);
    connect(m_stop, &QToolButton::clicked, this, [this] { StopCommand(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        // Escape closes an open find bar when nothing runs; otherwise it asks for a stop, which
        // StopCommand ignores when idle.
        if (!m_frontend.Running() && m_find->isVisible())
            m_find->Close();
        else
            StopCommand();
    });
    m_dataSummary = new QLabel;
    m_dataSummary->setObjectName(QStringLiteral("lblData"));
    // Stretch 1 gives the status label all the width the permanent widgets on the right leave
    // free.
    bar->addWidget(m_status, 1);
    bar->addPermanentWidget(m_dataSummary);
    bar->addPermanentWidget(m_progress);
    bar->addPermanentWidget(m_stop);
}

// Find is the report view's own: it has no command of the table and runs at any time.
void MainWindow::BuildFindEntries() {
    QMenu* edit = m_menus.at("mnuEdit");
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditFindSeparator"));
    const struct {
        const char* objectName;
        const char* caption;
        const char* shortcut;
        void (ReportFindBar::*run)();
    } entries[] = {
        {"mnuEditFind", "&Find ...", "Ctrl+F", &ReportFindBar::Open},
        {"mnuEditFindNext", "Find &Next", "F3", &ReportFindBar::FindNext},
        {"mnuEditFindPrevious", "Find Pre&vious", "Shift+F3", &ReportFindBar::FindPrevious},
    };
    for (const auto& entry : entries) {
        QAction* action = edit->addAction(QString::fromLatin1(entry.caption));
        action->setObjectName(QLatin1String(entry.objectName));
        action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        // Connected straight to the find bar's slot, so these entries bypass the command table,
        // its enabling rules and error trapping.
        connect(action, &QAction::triggered, m_find, entry.run);
    }
}

// Null for a command with no menu entry, such as one only the toolbar carries.
QAction* MainWindow::ActionFor(const CommandKey& command) const {
    const auto it = m_actions.find(command);
    return it != m_actions.end() ? it->second : nullptr;
}

QString MainWindow::BlankPagePath() const {
    return PathToQt(m_session.ws.ConfigPath + kBlankPage);
}

bool MainWindow::Launch() {
    bool started = false;
    TrapErrors(m_frontend, "frmMain.Form_Load", [&] {
        QFile blank(BlankPagePath());
        // Creates an empty blank page if none exists, so the report always has a page to show; a
        // failed open is ignored.
        if (!blank.exists() && blank.open(QIODevice::WriteOnly))
            blank.close();
        m_report->ShowFile(BlankPagePath());
        // Pending events are processed so the blank report is laid out and drawn before the
        // geometry is applied and data is loaded.
        QCoreApplication::processEvents();
        ApplyGeometry();
        // A failed launch leaves started false, so the caller can end the program without the
        // closing steps.
        if (!::Launch(m_session))
            return false;
        SetTextSize(TextSize::kMediumEntry);
        // Enabling the menus comes last, once the launch has loaded the species and data.
        MenuEnable();
        started = true;
        return true;
    });
    // A program that cannot start ends without the closing steps: its window was never shown.
    return started;
}

// The window comes back exactly as it was left, maximised included: Qt's own record of the
// geometry is kept beside the place and size in twips, which are what older settings hold.
// Without either, the window takes about two thirds of the screen, centred.
void MainWindow::ApplyGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 900);
    if (const QByteArray saved = WindowSettings::ReadGeometry();
        !saved.isEmpty() && restoreGeometry(saved))
        return;
    if (const std::optional<WindowTwips> twips = WindowSettings::Read()) {
        QRect frame(Units::TwipsToPixels(twips->left), Units::TwipsToPixels(twips->top),
                    Units::TwipsToPixels(twips->width), Units::TwipsToPixels(twips->height));
        // A place saved on a screen that is gone would leave the window out of reach.
        if (screen != nullptr && !screen->availableVirtualGeometry().intersects(frame))
            frame.moveTopLeft(available.topLeft());
        // A saved size smaller than the present minimum is grown to that minimum.
        setGeometry(QRect(frame.topLeft(), frame.size().expandedTo(minimumSize())));
        return;
    }
    // With a 1920 by 1080 area at the origin, the size is 1280 by 720 and the top left lands at
    // 959 - 640 = 319 and 539 - 360 = 179.
    const QSize size = (available.size() * 2 / 3).expandedTo(minimumSize());
    resize(size);
    move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

void MainWindow::SaveGeometry() {
    // geometry() is the client area, where setGeometry puts it back: no drift by the frame.
    const QRect r = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    WindowSettings::Write(WindowTwips{Units::PixelsToTwips(r.x()), Units::PixelsToTwips(r.y()),
                                      Units::PixelsToTwips(r.width()),
                                      Units::PixelsToTwips(r.height())});
    // Both records are written; ApplyGeometry reads Qt's record first.
    WindowSettings::WriteGeometry(saveGeometry());
}

void MainWindow::ShowRunning(bool running) {
    // Re-enables the button that a stop in an earlier run disabled.
    m_stop->setEnabled(true);
    m_stop->setVisible(running);
    // The progress bar belongs to a run: the next one places it again.
    if (!running) {
        m_progress->setVisible(false);
        ShowReportState();
    }
}

void MainWindow::StopCommand() {
    if (!m_frontend.Running())
        return;
    m_frontend.RequestStop();
    m_stop->setEnabled(false);
    m_status->setText(QStringLiteral("Stopping ..."));
}

void MainWindow::OfferToStop() {
    // Asks only once per run: after a stop has been requested, later close attempts return
    // silently.
    if (m_frontend.StopRequested())
        return;
    if (m_frontend.AskYesNo(MessageBox{
            "Analysis running",
            {"An analysis is running.", "Do you want to stop it? The window stays open."}}))
        StopCommand();
}

QString MainWindow::DataSummaryText(const DataState& state) {
    // With species S, 12 of 40 isolates selected and multi-locus sequences, this gives "S  |
    // 12/40 isolates selected  |  multi-locus sequences".
    QStringList parts;
    parts << ToQt(state.species);
    if (state.profilesLoaded)
        parts << QStringLiteral("%1/%2 isolates selected")
                     .arg(state.selectedStrains)
                     .arg(state.numStrains);
    else
        parts << QStringLiteral("no profiles loaded");
    if (state.sequencesLoaded)
        parts << QStringLiteral("multi-locus sequences");
    if (state.singleLocusLoaded)
        parts << QStringLiteral("single-locus sequences (%1)").arg(ToQt(state.singleLocusName));
    return parts.join(QStringLiteral("  |  "));
}

// "[*]" marks where Qt puts the modified sign. File /d/p.txt with species S gives "p.txt (S)[*]"
// before the program name; with no species and no file, the title is only the program name.
QString MainWindow::TitleText(const DataState& state, const QString& profileFile) {
    QString data = ToQt(state.species);
    if (state.profilesLoaded && !profileFile.isEmpty()) {
        const QString name = QFileInfo(profileFile).fileName();
        data = data.isEmpty() ? name : name + QStringLiteral(" (") + data + QLatin1Char(')');
    }
    if (data.isEmpty())
        return QStringLiteral("Tavrin[*]");
    return data + QStringLiteral("[*] - Tavrin");
}

// Places a window of the given size to the right of frame; failing that, to its left, or else
// against the right edge of the available area. The size is cut to that area, and the top follows
// frame while staying on screen. A frame at (0,0) 800 wide, a 400 by 300 size and a 1280 by 900
// area give x = 800, y = 0.
QRect MainWindow::PlaceBeside(const QRect& frame, const QSize& size, const QRect& available) {
    const QSize fit = size.boundedTo(available.size());
    int x = frame.right() + 1;
    if (x + fit.width() > available.right() + 1) {
        if (frame.left() - fit.width() >= available.left())
            x = frame.left() - fit.width();
        else
            x = available.right() + 1 - fit.width();
    }
    const int y = std::clamp(frame.top(), available.top(), available.bottom() + 1 - fit.height());
    return QRect(QPoint(x, y), fit);
}

bool MainWindow::ReportHasContent() const {
    const QString shown = m_report->ShownFile();
    // Counts the blank page as no content, the same as no file at all.
    return !shown.isEmpty() && shown != BlankPagePath();
}

void MainWindow::ShowReportState() {
    setWindowTitle(TitleText(m_state, m_profileFile));
    // The modified mark shows while the report has sections not yet saved.
    setWindowModified(m_session.report.HasUnsavedSections());
    // The report commands have nothing to work on in a blank view. During a run they stay as
    // the run left them.
    if (m_frontend.Running())
        return;
    const bool content = ReportHasContent();
    // Each report command, and its tool button, is enabled only when there is content and the
    // command table allows it.
    for (Command c : {Command::SaveReport, Command::PrintReport, Command::Copy}) {
        const bool enabled = content && m_commands.IsEnabled(c, m_state);
        if (QAction* action = ActionFor(c))
            action->setEnabled(enabled);
        if (const auto tool = m_toolActions.find(c); tool != m_toolActions.end())
            tool->second->setEnabled(enabled);
    }
}

void MainWindow::RunCommand(const CommandKey& command) {
    const auto name = m_operationNames.find(command);
    // The profile watch spans the load, so a file read or replaced during the command can be told
    // apart afterwards.
    const bool loadsProfiles = command == CommandKey(Command::LoadProfiles);
    if (loadsProfiles)
        m_profileWatch.Start();
    // Commands without an operation name are reported under a common fallback name.
    TrapErrors(m_frontend, name != m_operationNames.end() ? name->second : "frmMain.Command", [&] {
        m_commands.Run(command, m_context);
        return true;
    });
    if (loadsProfiles) {
        // A table typed or pasted over the one read keeps the name it had.
        const std::optional<QString> file = m_profileWatch.Finish();
        // An empty name keeps the title's file name but clears the input record below; no value at
        // all leaves both as they were.
        if (file && !file->isEmpty())
            m_profileFile = *file;
        // The reproduce lines of later sections name the file only while the table is that file.
        if (file)
            m_session.inputs.profiles =
                file->isEmpty() ? std::nullopt : std::optional<std::string>(PathFromQt(*file));
    }
    // The title and report commands are refreshed after every command.
    ShowReportState();
}

void MainWindow::MenuEnable() {
    if (m_frontend.Running())
        throw std::logic_error("the window read the data set while a command's body ran");
    // The enabling rules need the species' loci, which are read when first needed.
    m_session.species.EnsureLoaded();
    MenuEnable(DataState::Of(m_session.ws));
}

void MainWindow::MenuEnable(const DataState& state) {
    for (const char* menu : {"mnuFileLoad", "mnuEdit", "mnuView", "mnuOptions", "mnuConvert",
                             "mnuAnalysis", "mnuHelp"})
        m_menus.at(menu)->menuAction()->setEnabled(true);
    m_toolbar->setEnabled(true);
    for (auto& [command, action] : m_actions)
        action->setEnabled(m_commands.IsEnabled(command, state));
    m_dataSummary->setText(DataSummaryText(state));
    // A table that is gone takes its file's name with it.
    if (!state.profilesLoaded)
        m_profileFile.clear();
    // Kept for ShowReportState, which refreshes the report commands without reading the data set
    // again.
    m_state = state;
    ShowReportState();
}

// SaveReport and PrintReport must have menu actions, as at throws otherwise. Other actions keep
// their state but are unreachable while their menus and the toolbar are off.
void MainWindow::MenuDisable() {
    for (Command c : {Command::SaveReport, Command::PrintReport})
        m_actions.at(c)->setEnabled(false);
    for (const char* menu : {"mnuFileLoad", "mnuEdit", "mnuView", "mnuOptions", "mnuConvert",
                             "mnuAnalysis", "mnuHelp"})
        m_menus.at(menu)->menuAction()->setEnabled(false);
    m_toolbar->setEnabled(false);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // While a command runs the window stays; only the desktop session ending may close it then.
    // A close asked for during a run is answered then and there, never carried out afterwards.
    if (!m_session.ws.Idle && !qApp->isSavingSession()) {
        if (m_frontend.Running())
            OfferToStop();
        event->ignore();
        return;
    }
    // When the desktop session is ending, the ready-to-close check is skipped.
    if (!qApp->isSavingSession() && !ReadyToClose()) {
        event->ignore();
        return;
    }
    m_report->FinishOutput(30000);
    TrapErrors(m_frontend, "frmMain.Form_Unload", [&] {
        if (m_help)
            m_help->close();
        // A minimised window's geometry is not saved, so the last place it was shown normally is
        // kept.
        if (!isMinimized())
            SaveGeometry();
        m_session.report.Clear();
        // Deletes the temporary files under the session's temporary folder after the report is
        // cleared.
        TempFiles::DeleteTemporaryFiles(m_session.ws.TempPath);
        // Other windows of the program, the last opened first.
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Closing in reverse order shuts the most recently opened windows first; hidden ones are
        // left alone.
        for (auto it = windows.crbegin(); it != windows.crend(); ++it)
            if (*it != this && (*it)->isVisible())
                (*it)->close();
        return true;
    });
    event->accept();
}
