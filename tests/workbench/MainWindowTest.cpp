// The main window as a user meets it: launch, menus and their enabling rules, the command
// wrapper, text size, the report commands, closing, and one whole session on the example data.
#include "MainWindowTest.h"

#include "ProgramFixture.h"
#include "ReportProbe.h"
#include "TestData.h"
#include "UiTestSupport.h"
#include "catalogue/AnalysisCatalogue.h"
#include "core/Messages.h"
#include "core/Report.h"
#include "core/ui/CommandTable.h"
#include "core/ui/ReportView.h"
#include "core/ui/UiThread.h"
#include "core/ui/Units.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "platform/AppError.h"
#include "workbench/HelpWindow.h"
#include "workbench/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

// Registers std::set<CommandKey> with Qt's meta-type system so it can be a QTest data column in
// enablingRulesFollowTheData_data.
Q_DECLARE_METATYPE(std::set<CommandKey>)

namespace {

// Clears the settings store where the window keeps its geometry, so each test starts as a first
// launch.
void ClearWindowSettings() {
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

// Every command with a menu entry: the window's own and every analysis of the program.
std::vector<CommandKey> MenuCommands() {
    std::vector<CommandKey> commands;
    // Walks the Command enum from 0 up to About inclusive. TextSize and FontSize are left out; the
    // five text size entries and the toolbar button are checked in fontSizeButtonCycles instead.
    for (int i = 0; i <= static_cast<int>(Command::About); ++i)
        if (const auto c = static_cast<Command>(i);
            c != Command::TextSize && c != Command::FontSize)
            commands.emplace_back(c);
    // Analyses are keyed by their batch name, the same key RunCommand and ActionFor take.
    for (const Analysis& a : AllAnalyses())
        commands.emplace_back(a.batchName);
    return commands;
}

// Commands that need nothing loaded. Save, Print and Copy need a report besides (the view is
// blank here).
const std::set<CommandKey> kAlways{
    Command::LoadProfiles, Command::LoadSequences, Command::Exit,
    Command::SelectAll,    Command::ClearDisplay,  Command::Species,
    Command::HelpContents, Command::HelpIndex,     Command::About,
};
// Offered once profiles are loaded. "burst" belongs to no set because it also depends on IncludeST
// and NumLoci, so the data rows add it where it applies.
const std::set<CommandKey> kProfileCommands{
    Command::IsolateSelection,
    "distance-matrix",
    "allele-freq",
    "profile-freq",
    "upgma",
    "ia",
    "mst",
};
// Offered once sequences are loaded.
const std::set<CommandKey> kSequenceCommands{Command::ReadingFrames, "maxchi"};
// Offered only when profiles and sequences are both loaded.
const std::set<CommandKey> kBothCommands{
    "polymorphism", "gc", "codon-usage", "homoplasy", "dnds", "sawyers",
};
// Offered only when a single-locus file is loaded.
const std::set<CommandKey> kSingleLocusCommands{"nexus", "mega", Command::AlleleSelection};

// Union of the sets; a key present in more than one set is kept once.
std::set<CommandKey> Join(std::initializer_list<std::set<CommandKey>> sets) {
    std::set<CommandKey> all;
    for (const auto& s : sets)
        all.insert(s.begin(), s.end());
    return all;
}

} // namespace

void MainWindowTest::init() {
    ClearWindowSettings();
}

void MainWindowTest::firstLaunchCreatesItsFiles() {
    Program p;
    // A report left over from an earlier run sits in the temp folder; Launch must remove it.
    p.folders.temp.Write(Report::kFileName, "<HTML>\r\nold report\r\n");
    QVERIFY(p.window->Launch());

    // Launch creates an empty blank.htm and a vext.ini in the application folder, and the view
    // starts on blank.htm.
    QVERIFY(p.folders.app.Exists("blank.htm"));
    QCOMPARE(p.folders.app.Read("blank.htm"), std::string());
    QVERIFY(p.folders.app.Exists("vext.ini"));
    QVERIFY(!p.folders.temp.Exists(Report::kFileName));
    QCOMPARE(p.Ws().CurrentSpecies, std::string("Neisseria meningitidis"));
    QCOMPARE(int(p.Ws().NumLoci), 7);
    QVERIFY(!p.Ws().IncludeST);
    QVERIFY(p.Ws().Idle);
    QVERIFY(p.presenter.shown.empty());
    QCOMPARE(p.View()->ShownFile(), QString::fromStdString(p.folders.app.File("blank.htm")));

    // Text size Medium, zoom level 2.
    QVERIFY(p.Action("mnuViewTextSize2")->isChecked());
    // Text size entries 0 to 4 map to zoom 4 down to 0 (zoom = 4 − entry), so Medium, entry 2, is
    // zoom 2.
    QCOMPARE(p.View()->Zoom(), 2);

    // Nothing that needs data is offered.
    for (const CommandKey& c : Join(
             {kProfileCommands, kSequenceCommands, kBothCommands, kSingleLocusCommands, {"burst"}}))
        QVERIFY(!p.window->ActionFor(c)->isEnabled());
    QVERIFY(p.Action("mnuFileLoadProfiles")->isEnabled());
    QVERIFY(p.Action("mnuOptionsSpecies")->isEnabled());
}

void MainWindowTest::launchReadsTheStOption() {
    Program p;
    // The option file is written before Launch, which reads IncludeST from it.
    p.folders.app.Write("vext.ini", "[IncludeST]\r\nValue=yes\r\n");
    QVERIFY(p.window->Launch());
    QVERIFY(p.Ws().IncludeST);
}

void MainWindowTest::launchWithoutGeneticCodeEnds() {
    // Passing false leaves out the genetic code file. Launch then fails with a single critical
    // box, before it writes vext.ini and without showing the window.
    Program p(false);
    QVERIFY(!p.window->Launch());
    QCOMPARE(p.presenter.shown.size(), std::size_t(1));
    QVERIFY(p.presenter.shown[0] == Messages::ApplicationFileMissing());
    QCOMPARE(p.presenter.shown[0].icon, MessageBox::Icon::Critical);
    QVERIFY(!p.folders.app.Exists("vext.ini"));
    QVERIFY(!p.window->isVisible());
}

void MainWindowTest::windowGeometryComesFromTheStore() {
    {
        QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
        s.beginGroup(QStringLiteral("Settings"));
        // Positions and sizes are stored as strings of twips and converted to pixels with Units.
        // The minimum size is fixed at 400 × 3750 twips.
        s.setValue(QStringLiteral("MainLeft"), QStringLiteral("1440"));
        s.setValue(QStringLiteral("MainTop"), QStringLiteral("720"));
        s.setValue(QStringLiteral("MainWidth"), QStringLiteral("9000"));
        s.setValue(QStringLiteral("MainHeight"), QStringLiteral("6000"));
    }
    Program p;
    QVERIFY(p.window->Launch());
    QCOMPARE(p.window->geometry(), QRect(Units::TwipsToPixels(1440), Units::TwipsToPixels(720),
                                         Units::TwipsToPixels(9000), Units::TwipsToPixels(6000)));
    QCOMPARE(p.window->minimumSize(), QSize(Units::TwipsToPixels(400), Units::TwipsToPixels(3750)));
}

// With no stored geometry the window takes two thirds of the available area, grown to its minimum
// size if smaller. For example, 1920 × 1080 gives 1280 × 720. The centre may be off by one pixel
// from halving odd sizes.
void MainWindowTest::firstLaunchTakesTwoThirdsOfTheScreenCentred() {
    Program p;
    QVERIFY(p.window->Launch());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect shown = p.window->geometry();
    QCOMPARE(shown.size(), (available.size() * 2 / 3).expandedTo(p.window->minimumSize()));
    QVERIFY(qAbs(shown.center().x() - available.center().x()) <= 1);
    QVERIFY(qAbs(shown.center().y() - available.center().y()) <= 1);
}

void MainWindowTest::geometryComesBackWithoutDriftAndMaximised() {
    QRect first;
    {
        Program p;
        QVERIFY(p.window->Launch());
        p.window->show();
        // The first geometry is recorded after a show, and close saves it.
        first = p.window->geometry();
        QVERIFY(p.window->close());
    }
    // Three more rounds compare each launch with the first, so any shift added by one
    // save-and-restore round would add up and show.
    for (int launch = 0; launch < 3; ++launch) {
        Program p;
        QVERIFY(p.window->Launch());
        p.window->show();
        QCOMPARE(p.window->geometry(), first);
        QVERIFY(p.window->close());
    }
    {
        Program p;
        QVERIFY(p.window->Launch());
        // Closing while maximised must make the next launch come up maximised.
        p.window->showMaximized();
        QVERIFY(p.window->close());
    }
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    QVERIFY(p.window->isMaximized());
}

void MainWindowTest::everyMenuEntryExists() {
    Program p;
    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // Object name, caption with its & mnemonics, and shortcut. An empty shortcut must compare
    // equal to an empty QKeySequence.
    const Entry entries[] = {
        {"mnuFileLoadProfiles", "Allelic &Profiles", "Ctrl+O"},
        {"mnuFileLoadSequences", "Allele &Sequences", "Ctrl+Shift+O"},
        {"mnuFileSave", "&Save", "Ctrl+S"},
        {"mnuFilePrint", "&Print ...", "Ctrl+P"},
        {"mnuFileExit", "E&xit", "Ctrl+Q"},
        {"mnuEditCopy", "&Copy", "Ctrl+C"},
        {"mnuEditSelectAll", "Select A&ll", "Ctrl+A"},
        {"mnuViewClear", "Cle&ar Display", ""},
        {"mnuViewTextSize0", "Lar&gest", ""},
        {"mnuViewTextSize4", "&Sm&allest", ""},
        {"mnuOptionsSpecies", "S&pecies", ""},
        {"mnuOptionsStrain", "&Isolate Selection", ""},
        {"mnuConvertMEGA", "Sequences to &MEGA format", ""},
        {"mnuAnalysisRecombinationSawyers", "&Sawyer's Runs Tests", ""},
        {"mnuAnalysisSelectionDsDn", "d&S/dN ratio", ""},
        {"mnuHelpAbout", "&About", ""},
    };
    for (const auto& e : entries) {
        QAction* action = p.Action(e.name);
        QVERIFY2(action != nullptr, e.name);
        QCOMPARE(action->text(), QString::fromLatin1(e.caption));
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
    }
    // Every command, the window's own and each analysis, must have an action.
    for (const CommandKey& c : MenuCommands())
        QVERIFY(p.window->ActionFor(c) != nullptr);
    QCOMPARE(p.Menu("mnuAnalysisRecombination")->title(),
             QStringLiteral("Tests for &Recombination"));
    const auto* toolbar = p.window->findChild<QToolBar*>("Toolbar");
    QStringList keys;
    for (QAction* a : toolbar->actions())
        keys << a->objectName();
    // The toolbar holds exactly these actions, in this order, and no others.
    QCOMPARE(keys, QStringList({"LoadProfiles", "LoadSequences", "Save", "Print", "Copy", "Clear",
                                "FontSize"}));
    QCOMPARE(p.Action("Clear")->toolTip(), QStringLiteral("Clear Display"));
    QCOMPARE(p.Action("FontSize")->toolTip(), QStringLiteral("Change Text Size"));
    QVERIFY(!p.Action("Save")->icon().isNull());
}

void MainWindowTest::enablingRulesFollowTheData_data() {
    QTest::addColumn<bool>("profiles");
    QTest::addColumn<bool>("sequences");
    QTest::addColumn<bool>("singleLocus");
    QTest::addColumn<bool>("includeST");
    QTest::addColumn<int>("numLoci");
    QTest::addColumn<std::set<CommandKey>>("expected");

    // Columns: profiles, sequences, single-locus, IncludeST, NumLoci, then the set of commands
    // expected to be enabled.
    QTest::newRow("nothing loaded") << false << false << false << true << 7 << kAlways;
    QTest::newRow("profiles without ST")
        << true << false << false << false << 7 << Join({kAlways, kProfileCommands});
    QTest::newRow("profiles with ST")
        << true << false << false << true << 7 << Join({kAlways, kProfileCommands, {"burst"}});
    // "burst" needs at least four loci: with three it stays off even with ST, with four it is on.
    QTest::newRow("profiles with ST, three loci")
        << true << false << false << true << 3 << Join({kAlways, kProfileCommands});
    QTest::newRow("profiles with ST, four loci")
        << true << false << false << true << 4 << Join({kAlways, kProfileCommands, {"burst"}});
    // IncludeST is true here, yet "burst" stays off because no profiles are loaded.
    QTest::newRow("sequences only")
        << false << true << false << true << 7 << Join({kAlways, kSequenceCommands});
    QTest::newRow("profiles and sequences")
        << true << true << false << false << 7
        << Join({kAlways, kProfileCommands, kSequenceCommands, kBothCommands});
    QTest::newRow("single-locus file")
        << false << false << true << false << 7 << Join({kAlways, kSingleLocusCommands});
}

void MainWindowTest::enablingRulesFollowTheData() {
    QFETCH(bool, profiles);
    QFETCH(bool, sequences);
    QFETCH(bool, singleLocus);
    QFETCH(bool, includeST);
    QFETCH(int, numLoci);
    QFETCH(std::set<CommandKey>, expected);

    // The flags are set straight on the Workspace rather than by loading files, then MenuEnable
    // applies the rules.
    Program p;
    QVERIFY(p.window->Launch());
    // Every entry wired, so that only the rules decide.
    for (const CommandKey& c : MenuCommands())
        QVERIFY(p.window->Commands().HasHandler(c));
    Workspace& ws = p.Ws();
    ws.ProfilesLoaded = profiles;
    ws.SequencesLoaded = sequences;
    ws.SingleLocusLoaded = singleLocus;
    ws.IncludeST = includeST;
    // NumLoci is an int16_t, hence the narrowing cast from the int column.
    ws.NumLoci = static_cast<int16_t>(numLoci);
    p.window->MenuEnable();
    for (const CommandKey& c : MenuCommands()) {
        QAction* action = p.window->ActionFor(c);
        QVERIFY(action != nullptr);
        // Each command is checked both ways: enabled exactly when it is in the expected set.
        QVERIFY2(action->isEnabled() == (expected.count(c) != 0), qPrintable(action->objectName()));
    }
}

void MainWindowTest::unwiredEntriesStayDisabled() {
    Program p;
    QVERIFY(p.window->Launch());
    // After the example data is loaded, a few analyses must be on, so the loop below checks a menu
    // where entries really are enabled.
    p.LoadExample();
    QVERIFY(p.Ws().ProfilesLoaded);
    QVERIFY(p.Action("mnuAnalysisUPGMA")->isEnabled());
    QVERIFY(p.Action("mnuAnalysisSplits")->isEnabled());
    QVERIFY(p.Action("mnuAnalysisIa")->isEnabled());
    // A command of the menus without a handler is never offered, whatever is loaded.
    for (const CommandKey& c : MenuCommands())
        if (QAction* action = p.window->ActionFor(c); action != nullptr && action->isEnabled())
            QVERIFY(p.window->Commands().HasHandler(c));
}

// The menus hold every row of the analysis tables, each under the menu its row names, in the
// order of the rows' places there.
void MainWindowTest::everyAnalysisHasItsEntryInItsMenu() {
    Program p;
    // Rows grouped by the object name of their parent menu, so each menu's full action list can be
    // compared.
    std::map<std::string, std::vector<const Analysis*>> byMenu;
    for (const Analysis& a : AllAnalyses()) {
        QAction* action = p.window->ActionFor(a.batchName);
        QVERIFY2(action != nullptr, a.batchName);
        QCOMPARE(action->objectName(), QString::fromLatin1(a.menu.objectName));
        QCOMPARE(action->text(), QString::fromLatin1(a.menu.caption));
        QMenu* menu = p.Menu(a.menu.parent);
        QVERIFY2(menu != nullptr, a.menu.parent);
        QVERIFY2(menu->actions().contains(action), a.batchName);
        byMenu[a.menu.parent].push_back(&a);
    }
    for (auto& [menu, rows] : byMenu) {
        // stable_sort keeps table order among rows with equal order values. For example, orders 20
        // and 10 must appear as 10 then 20.
        std::stable_sort(rows.begin(), rows.end(), [](const Analysis* a, const Analysis* b) {
            return a->menu.order < b->menu.order;
        });
        QStringList expected;
        for (const Analysis* a : rows)
            expected << QString::fromLatin1(a->menu.objectName);
        QStringList shown;
        for (QAction* action : p.Menu(menu.c_str())->actions())
            shown << action->objectName();
        // The comparison is exact, so a menu holding any action not in the tables fails.
        QCOMPARE(shown, expected);
    }
}

namespace {

// A small analysis of the kind docs/dev/adding-an-analysis.md walks through: the number of
// selected isolates, with a heading and a log line.
bool CountIsolates(Session& s, const KeyValues&) {
    // The anchor comes before the heading; UpdateWeb with it then shows the report at this
    // section.
    const std::string anchor = s.report.NewAnchor();
    s.report.AddHTML("<h3>Isolate Count</h3>", anchor);
    s.report.AddHTML("<p>" + std::to_string(s.ws.CountStrainSelect()) + " isolates</p><hr>");
    s.report.UpdateWeb(anchor);
    s.ui.Log("Isolates counted.");
    return true;
}

const AnalysisTable& TablesWithIsolateCount() {
    // Built once and kept static: Program holds a pointer to the table, which must stay valid for
    // the whole test.
    static const AnalysisTable table = [] {
        AnalysisTable all = AllAnalyses();
        // The new row goes into the Summary menu with order 60 and needs profiles and at least one
        // selected isolate.
        all.push_back(
            {.batchName = "isolate-count",
             .qualifiedName = "Summary.IsolateCount",
             .menu = {"mnuAnalysisSummary", "mnuAnalysisIsolateCount", "&Isolate Count", 60},
             .needs = {.profiles = true, .selectedIsolates = true},
             .run = CountIsolates});
        return all;
    }();
    return table;
}

} // namespace

// One row added to a table: the entry appears in its menu, is offered once profiles are loaded,
// refuses to run without a selected isolate, and writes its section.
void MainWindowTest::anAnalysisIsOneRow() {
    // Program takes the extended table in place of the program's own.
    Program p(true, &TablesWithIsolateCount());
    QVERIFY(p.window->Launch());
    QAction* action = p.Action("mnuAnalysisIsolateCount");
    QVERIFY(action != nullptr);
    // Order 60 puts the new entry last in the Summary menu.
    QCOMPARE(p.Menu("mnuAnalysisSummary")->actions().last(), action);
    QVERIFY(!action->isEnabled());
    p.LoadExample();
    p.window->MenuEnable();
    QVERIFY(action->isEnabled());

    // Strains are numbered 1..NumStrains; with all of them deselected the run must stop at the
    // NoStrainsSelected box.
    for (int s = 1; s <= p.Ws().NumStrains; ++s)
        p.Ws().StrainSelected(s) = false;
    action->trigger();
    QCOMPARE(p.presenter.shown.size(), std::size_t(1));
    QVERIFY(p.presenter.shown[0] == Messages::NoStrainsSelected());

    // Two selected isolates must give "<p>2 isolates</p>" in the report.
    p.Ws().StrainSelected(1) = true;
    p.Ws().StrainSelected(2) = true;
    action->trigger();
    const std::string report = p.folders.temp.Read(Report::kFileName);
    QVERIFY(report.find("<h3>Isolate Count</h3>") != std::string::npos);
    QVERIFY(report.find("<p>2 isolates</p>") != std::string::npos);
    QVERIFY(p.window->findChild<QPlainTextEdit*>("txtSystem")
                ->toPlainText()
                .contains(QStringLiteral("Isolates counted.")));
    QVERIFY(p.Ws().Idle);
}

void MainWindowTest::aDialogForNoAnalysisIsAMistake() {
    CommandTable table;
    bool threw = false;
    try {
        // A dialog given for a batch name that has no row in the table makes RegisterAnalyses
        // throw a logic_error naming it. Any other exception type escapes and fails the test.
        RegisterAnalyses(table, AllAnalyses(),
                         {WithDialog("no-such-analysis", {[](CommandContext&) {
                                         return std::optional<KeyValues>();
                                     }})});
    } catch (const std::logic_error& e) {
        threw = QString::fromLatin1(e.what()).contains(QStringLiteral("no-such-analysis"));
    }
    QVERIFY(threw);
}

// During a run the window is told what the data set holds by the worker; it never reads the data
// set itself then (a read would be a mistake of the program).
void MainWindowTest::theWorkerSendsTheStateItLeaves() {
    Program p;
    QVERIFY(p.window->Launch());
    p.LoadExample();
    p.window->MenuEnable();
    auto* summary = p.window->findChild<QLabel*>("lblData");
    // The label must read 60/60 before the run, so the later 59/60 can only come from the worker's
    // state.
    QVERIFY(summary->text().contains(QStringLiteral("60/60 isolates selected")));
    bool windowRefused = false;
    p.window->Commands().Register(
        "allele-freq", TestAnalysis("allele-freq", "Summary.AlleleFreq", [&](Session& s) {
            s.ws.StrainSelected(1) = false;
            // The worker sends the window a DataState built from the data set it is about to
            // leave.
            s.ui.MenuEnable(DataState::Of(s.ws));
            UiThread::Run(
                p.window.get(),
                [&] {
                    try {
                        // The window's own MenuEnable reads the data set, which it must refuse
                        // while a run is going on; the refusal is a logic_error.
                        p.window->MenuEnable();
                    } catch (const std::logic_error&) {
                        windowRefused = true;
                    }
                },
                true);
            return true;
        }));
    p.window->RunCommand("allele-freq");
    QVERIFY(windowRefused);
    // 59/60 comes from the state the worker sent, and exits stays empty, so the refused read did
    // not end the program.
    QVERIFY(summary->text().contains(QStringLiteral("59/60 isolates selected")));
    QVERIFY(p.exits.empty());
}

// While a guarded command runs only the File menu and its Exit entry stay enabled, and the close
// box does nothing. Afterwards everything comes back.
void MainWindowTest::guardedCommandDisablesTheMenusAndRefusesClosing() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // What the window looked like while the command ran.
    bool ran = false;
    bool idle = true;
    std::vector<std::string> enabledWhileBusy;
    bool closed = true;
    bool visible = false;
    p.window->Commands().Register(
        "burst", TestAnalysis("burst", "BURST.CallBurst", [&](Session& s) -> bool {
            ran = true;
            // Idle is sampled inside the body, where it must be false.
            idle = s.ws.Idle;
            // A section, so that Save has a report to offer afterwards.
            const std::string anchor = s.report.NewAnchor();
            s.report.AddHTML("<h3>Groups</h3>", anchor);
            s.report.UpdateWeb(anchor);
            UiThread::Run(
                p.window.get(),
                [&] {
                    // mnuFileLoad is the Load submenu, which is off during the run even though its
                    // parent File menu is on.
                    for (const char* menu : {"mnuFile", "mnuEdit", "mnuView", "mnuOptions",
                                             "mnuConvert", "mnuAnalysis", "mnuHelp", "mnuFileLoad"})
                        if (p.Menu(menu)->menuAction()->isEnabled())
                            enabledWhileBusy.push_back(menu);
                    for (const char* action : {"mnuFileSave", "mnuFilePrint", "mnuFileExit"})
                        if (p.Action(action)->isEnabled())
                            enabledWhileBusy.push_back(action);
                    if (p.window->findChild<QToolBar*>("Toolbar")->isEnabled())
                        enabledWhileBusy.push_back("Toolbar");
                    // The close box does nothing while the command runs.
                    closed = p.window->close();
                    visible = p.window->isVisible();
                },
                true);
            return true;
        }));
    p.window->RunCommand("burst");
    QVERIFY(ran);
    QVERIFY(!idle);
    // The list must match exactly; any other enabled menu, action or toolbar would appear in it.
    QCOMPARE(enabledWhileBusy, (std::vector<std::string>{"mnuFile", "mnuFileExit"}));
    QVERIFY(!closed);
    QVERIFY(visible);
    QVERIFY(p.Ws().Idle);
    QVERIFY(p.Menu("mnuEdit")->menuAction()->isEnabled());
    QVERIFY(p.window->findChild<QToolBar*>("Toolbar")->isEnabled());
    // Save is on afterwards because the body wrote a section.
    QVERIFY(p.Action("mnuFileSave")->isEnabled());
    // Afterwards the window closes normally.
    QVERIFY(p.window->close());
}

void MainWindowTest::fontSizeButtonCycles() {
    Program p;
    QVERIFY(p.window->Launch());
    auto checkedEntries = [&] {
        std::vector<int> checked;
        for (int i = 0; i < 5; ++i)
            if (p.Action(qPrintable(QStringLiteral("mnuViewTextSize%1").arg(i)))->isChecked())
                checked.push_back(i);
        return checked;
    };
    // Larger, Largest, Smallest, Smaller, back to Medium.
    const std::pair<int, int> steps[] = {{1, 3}, {0, 4}, {4, 0}, {3, 1}, {2, 2}};
    for (const auto& [entry, zoom] : steps) {
        p.Action("FontSize")->trigger();
        // Exactly one text size entry must be checked after each step.
        QCOMPARE(checkedEntries(), std::vector<int>{entry});
        QCOMPARE(p.View()->Zoom(), zoom);
    }
    // Picking a size from the menu sets the zoom directly, without cycling.
    p.Action("mnuViewTextSize0")->trigger();
    QCOMPARE(checkedEntries(), std::vector<int>{0});
    QCOMPARE(p.View()->Zoom(), 4);
    p.Action("mnuViewTextSize4")->trigger();
    QCOMPARE(checkedEntries(), std::vector<int>{4});
    QCOMPARE(p.View()->Zoom(), 0);
}

void MainWindowTest::closingCleansUpAndSavesThePlace() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // Files matching the ~vext patterns are the program's own temporary files; notes.txt stands
    // for a file of the user's that must survive.
    for (const char* name : {"~vextout.htm", "~vext1A2B.tmp", "~vext1A2B.wmf", "~vext1A2B.svg",
                             "~vext1A2B.ps", "~vextburst.tmp", "notes.txt"})
        p.folders.temp.Write(name, "x");
    p.window->RunCommand(Command::HelpContents);
    // QPointer becomes null if the help window is deleted, so the check after close covers both a
    // deleted and a hidden help window.
    QPointer<HelpWindow> help = p.window->findChild<HelpWindow*>();
    QVERIFY(help != nullptr && help->isVisible());

    QVERIFY(p.window->close());
    for (const char* name : {"~vextout.htm", "~vext1A2B.tmp", "~vext1A2B.wmf", "~vext1A2B.svg",
                             "~vext1A2B.ps", "~vextburst.tmp"})
        QVERIFY2(!p.folders.temp.Exists(name), name);
    QVERIFY(p.folders.temp.Exists("notes.txt"));
    QVERIFY(help == nullptr || !help->isVisible());
    QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    s.beginGroup(QStringLiteral("Settings"));
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        QVERIFY2(s.contains(QLatin1String(key)), key);
    // The width is stored in twips, so it must equal PixelsToTwips of the width in pixels.
    QCOMPARE(s.value(QStringLiteral("MainWidth")).toString().toInt(),
             Units::PixelsToTwips(p.window->width()));
}

void MainWindowTest::exitCleansUpAsTheCloseBoxDoes() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.folders.temp.Write("~vextout.htm", "<HTML>\r\n");
    p.folders.temp.Write("~vext1A2B.svg", "<svg/>");
    p.folders.temp.Write("notes.txt", "mine");
    // Exit asks to quit with status 0 and is not an exit of the program itself. It cleans up the
    // same files and saves the same geometry as the close box.
    p.Action("mnuFileExit")->trigger();
    QCOMPARE(p.quits, std::vector<int>{0});
    QVERIFY(p.exits.empty());
    QVERIFY(!p.folders.temp.Exists("~vextout.htm"));
    QVERIFY(!p.folders.temp.Exists("~vext1A2B.svg"));
    QVERIFY(p.folders.temp.Exists("notes.txt"));
    QVERIFY(QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"))
                .contains(QStringLiteral("Settings/MainLeft")));
    QVERIFY(!p.window->isVisible());
    // The window is shown again so Exit can be tested a second time, now during a run.
    p.window->show();

    // While a command runs, Exit offers to stop it instead of ending the program under it.
    p.presenter.answer = true;
    // Exit is triggered from the window's thread while the body runs. Even with yes as the answer
    // to "Analysis running", quits gains no second entry and the window stays.
    p.window->Commands().Register("upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
                                      UiThread::Run(
                                          p.window.get(),
                                          [&] { p.Action("mnuFileExit")->trigger(); }, true);
                                      s.ui.Yield();
                                      return true;
                                  }));
    p.window->RunCommand("upgma");
    QVERIFY(p.exits.empty());
    QCOMPARE(p.quits, std::vector<int>{0});
    QCOMPARE(p.presenter.asked.back().title, std::string("Analysis running"));
    QVERIFY(p.window->isVisible());
}

void MainWindowTest::runtimeErrorIsReportedAndEndsTheProgram() {
    Program p;
    QVERIFY(p.window->Launch());
    // A plain command handler and an analysis body each throw an AppError.
    p.window->Commands().Register("ia", [](CommandContext&) {
        throw AppError(AppError::kSubscriptOutOfRange, "Subscript out of range");
    });
    p.window->Commands().Register("upgma",
                                  TestAnalysis("upgma", "UPGMA.UPGMA", [](Session&) -> bool {
                                      throw AppError(AppError::kOverflow, "Overflow");
                                  }));

    p.window->RunCommand("ia");
    QCOMPARE(p.presenter.shown.size(), std::size_t(1));
    // The box carries the error number and message. For a plain handler the place is the menu
    // entry's click handler; for an analysis it is the qualified name.
    QVERIFY(p.presenter.shown[0] ==
            Messages::RuntimeError(9, "Subscript out of range", "frmMain.mnuAnalysisIa_Click"));
    QCOMPARE(p.exits, std::vector<int>{QtFrontend::kRuntimeErrorStatus});

    p.window->RunCommand("upgma");
    QVERIFY(p.presenter.shown.back() == Messages::RuntimeError(6, "Overflow", "UPGMA.UPGMA"));
    // Each runtime error adds one exit. The second command still runs because the program keeps
    // going under the test.
    QCOMPARE(p.exits.size(), std::size_t(2));
}

void MainWindowTest::profileFrequenciesNeedSelectedIsolates() {
    Program p;
    QVERIFY(p.window->Launch());
    p.LoadExample();
    // Fill(false) deselects every isolate at once.
    p.Ws().StrainSelected.Fill(false);
    p.Action("mnuAnalysisProfileFreq")->trigger();
    QCOMPARE(p.presenter.Titles(), std::vector<std::string>{"No strains selected!"});
    // The analysis stops at the "No strains selected!" box before any report file is written, and
    // Idle is restored.
    QVERIFY(!p.folders.temp.Exists(Report::kFileName));
    QVERIFY(p.Ws().Idle);
}

void MainWindowTest::reportCommandsUseTheClipboardAndClear() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.LoadExample();
    p.Action("mnuAnalysisAlleleFreq")->trigger();
    QVERIFY(p.folders.temp.Exists(Report::kFileName));
    // Waiting for the page to finish loading means Select All acts on the loaded report.
    QVERIFY(ReportProbe::WaitComplete(*p.View()));

    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("earlier"));
    p.Action("mnuEditSelectAll")->trigger();
    // Select All empties the clipboard: the text placed there just before is gone. Copy then puts
    // the selected report text there.
    QVERIFY(clipboard->text().isEmpty());
    QVERIFY(ReportProbe::WaitUntil(
        [&] { return p.View()->SelectedText().contains(QStringLiteral("Allele Frequencies")); }));
    p.Action("Copy")->trigger();
    QVERIFY(ReportProbe::WaitUntil(
        [&] { return clipboard->text().contains(QStringLiteral("Allele Frequencies")); }));

    // Unsaved results are not thrown away without a question; Cancel keeps them.
    p.folders.temp.Write("~vext1A2B.svg", "<svg/>");
    p.presenter.saveAnswer = MessagePresenter::SaveChoice::Cancel;
    p.Action("Clear")->trigger();
    QCOMPARE(p.presenter.asked.size(), std::size_t(1));
    // With Cancel the exact question is asked once, and both the report file and the shown text
    // stay.
    QCOMPARE(p.presenter.asked.back(),
             (MessageBox{"Save report?",
                         {"The report holds results that were never saved.",
                          "Do you want to save them before the display is cleared?"}}));
    QVERIFY(p.folders.temp.Exists(Report::kFileName));
    QVERIFY(ReportProbe::Text(*p.View()).contains(QStringLiteral("Allele Frequencies")));

    // Discard clears the display and removes the files of what it showed.
    p.presenter.saveAnswer = MessagePresenter::SaveChoice::Discard;
    p.Action("Clear")->trigger();
    // Discard removes the report file and the picture file, and leaves the view empty.
    QVERIFY(!p.folders.temp.Exists(Report::kFileName));
    QVERIFY(!p.folders.temp.Exists("~vext1A2B.svg"));
    QVERIFY(ReportProbe::WaitComplete(*p.View()));
    QCOMPARE(ReportProbe::Text(*p.View()), QString());
    // The next analysis starts a new report.
    p.Action("mnuAnalysisProfileFreq")->trigger();
    const std::string report = p.folders.temp.Read(Report::kFileName);
    // The next analysis writes a new file that starts with the HTML header and holds nothing of
    // the cleared section.
    QVERIFY(report.rfind("<HTML>\r\n", 0) == 0);
    QVERIFY(report.find("Allele Frequencies") == std::string::npos);
    QVERIFY(ReportProbe::WaitComplete(*p.View()));
    QVERIFY(!ReportProbe::Text(*p.View()).contains(QStringLiteral("Allele Frequencies")));
}

void MainWindowTest::saveWritesTheShownReport() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.LoadExample();
    p.Action("mnuAnalysisProfileFreq")->trigger();
    const std::string target = p.folders.temp.File("saved report.htm");
    // The handler is registered before Save is triggered, because the save dialog's exec() blocks
    // the trigger.
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        ChooseInFileDialog(files, QString::fromStdString(target));
    });
    p.Action("Save")->trigger();
    // A report without pictures is saved as it is, with its head and top block, and needs no
    // folder; the section says under its heading how to get it again.
    const std::string saved = p.folders.temp.Read("saved report.htm");
    // Without its saved top, the saved page equals the temp report. The full page starts with a
    // head and title, and the section holds a details block with "--run profile-freq".
    QCOMPARE(WithoutSavedTop(saved), p.folders.temp.Read(Report::kFileName));
    QVERIFY(saved.rfind("<HTML>\r\n<head><meta charset=\"utf-8\"><title>Tavrin report: ", 0) == 0);
    QVERIFY(saved.find("<h3>Allelic profile frequencies</h3>\r\n<details class=\"reproduce\">") !=
            std::string::npos);
    QVERIFY(saved.find(" --run profile-freq</code></details>\r\n") != std::string::npos);
    // A report without pictures gets no _files folder.
    QVERIFY(!p.folders.temp.Exists("saved report_files"));

    // Cancelling the file dialog is silent.
    WhenModalOpens("dlgSave", [](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->reject(); });
    p.Action("mnuFileSave")->trigger();
    QVERIFY(p.presenter.shown.empty());
}

// A report with a picture and an expanded view: Save takes both along in a folder beside the
// page; PDF is offered by the dialog's filter; a folder that cannot be made is said so.
void MainWindowTest::saveCarriesPicturesAndOffersPdf() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.LoadExample();
    const std::string temp = p.folders.temp.Path();
    // Picture files in the temp folder, referred to by full temp paths from the section written
    // below.
    p.folders.temp.Write("~vext0A01.svg",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>)");
    p.folders.temp.Write("~vext0A01.wmf", "metafile");
    p.folders.temp.Write("~vext0A02.ps", "%!PS");
    p.window->Commands().Register("upgma", TestAnalysis("upgma", "UPGMA.UPGMA", [&](Session& s) {
                                      const std::string anchor = s.report.NewAnchor();
                                      s.report.AddHTML("<h3>Tree</h3>", anchor);
                                      s.report.AddHTML("<img src=\"" + temp + "~vext0A01.svg\">");
                                      s.report.AddHTML(
                                          "<h4>Click for <a href=\"" + temp +
                                          "~vext0A02.ps\">expanded view</a> (Postscript file).");
                                      s.report.UpdateWeb(anchor);
                                      return true;
                                  }));
    p.window->RunCommand("upgma");

    TempDir saved;
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(saved.File("tree.htm")));
    });
    p.Action("Save")->trigger();
    QVERIFY(p.presenter.shown.empty());
    const std::string page = saved.Read("tree.htm");
    // Named after the analysis of the section ("--run test" under its heading).
    QVERIFY(page.find("<img src=\"tree_files/test.svg\">\r\n") != std::string::npos);
    QVERIFY(page.find("<a href=\"tree_files/test.ps\">") != std::string::npos);
    // Pictures move into tree_files and are renamed after the section's analysis. The wmf, never
    // referred to in the page, is carried along with the svg of the same name, and no temp path is
    // left in the page.
    QVERIFY(page.find(temp) == std::string::npos);
    QCOMPARE(saved.Read("tree_files/test.ps"), std::string("%!PS"));
    QCOMPARE(saved.Read("tree_files/test.wmf"), std::string("metafile"));
    QVERIFY(saved.Exists("tree_files/test.svg"));

    // The PDF filter: the name gets its suffix.
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        // The filter is chosen before the path, which has no suffix, so the file is written as
        // tree.pdf.
        static_cast<QFileDialog*>(dialog)->selectNameFilter(QStringLiteral("PDF Files (*.pdf)"));
        ChooseInFileDialog(dialog, QString::fromStdString(saved.File("tree")));
    });
    // The page answers after the file is written; the window must not go before the answer.
    QSignalSpy pdfSaved(p.window->findChild<ReportView*>(), &ReportView::PdfSaved);
    p.Action("Save")->trigger();
    QVERIFY(ReportProbe::WaitUntil([&] { return !pdfSaved.isEmpty(); }));
    QCOMPARE(pdfSaved.at(0).at(1).toBool(), true);
    QVERIFY(saved.Read("tree.pdf").rfind("%PDF-", 0) == 0);
    QVERIFY(p.presenter.shown.empty());

    // Something in the way of the folder.
    saved.Write("blocked_files", "in the way");
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(saved.File("blocked.htm")));
    });
    p.Action("Save")->trigger();
    QCOMPARE(p.presenter.shown.size(), std::size_t(1));
    QVERIFY(p.presenter.shown[0] == Messages::FileNotSaved(saved.File("blocked_files")));
    QVERIFY(!saved.Exists("blocked.htm"));

    // A close while a PDF is on its way lets the page finish the file first.
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(saved.File("closing.pdf")));
    });
    // A PDF save is started and the window closed with Discard at once. close returns only once
    // the PDF file is complete.
    p.Action("Save")->trigger();
    p.presenter.saveAnswer = MessagePresenter::SaveChoice::Discard;
    QVERIFY(p.window->close());
    QVERIFY(saved.Read("closing.pdf").rfind("%PDF-", 0) == 0);
}

void MainWindowTest::helpAndAbout() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.Action("mnuHelpContents")->trigger();
    auto* help = p.window->findChild<HelpWindow*>();
    QVERIFY(help != nullptr && help->isVisible());
    // Contents opens the help window on its first tab; Index reuses the same window and switches
    // it to the second tab.
    QCOMPARE(help->findChild<QTabWidget*>()->currentIndex(), 0);
    p.Action("mnuHelpIndex")->trigger();
    QCOMPARE(p.window->findChildren<HelpWindow*>().size(), 1);
    QCOMPARE(help->findChild<QTabWidget*>()->currentIndex(), 1);

    QString title;
    QString version;
    // The action reads the About box, then clicks OK, which ends the exec() started by the trigger
    // below.
    WhenModalOpens("frmAbout", [&](QWidget* about) {
        title = about->windowTitle();
        version = about->findChild<QLabel*>("lblVersion")->text();
        about->findChild<QPushButton*>("cmdOK")->click();
    });
    p.Action("mnuHelpAbout")->trigger();
    QCOMPARE(title, QStringLiteral("About Tavrin"));
    QCOMPARE(version, QStringLiteral("Version 1.0.5"));
}

// A new user's first session: the example table loaded through the profile dialog, then both
// frequency analyses from the menu, each shown in the report view.
void MainWindowTest::endToEndFrequencies() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    bool accepted = false;
    // The second handler is registered from inside the first, so it waits for the open dialog that
    // the Open action starts inside the load dialog's exec().
    WhenModalOpens("frmLoadProf", [&](QWidget* dialog) {
        // The example has an ST column.
        dialog->findChild<QCheckBox*>("chkST")->click();
        WhenModalOpens("dlgOpen", [&](QWidget* files) {
            ChooseInFileDialog(files, QString::fromStdString(ExampleFile("isolates_small.txt")));
        });
        dialog->findChild<QAction*>("Open")->trigger();
        dialog->findChild<QPushButton*>("cmdOK")->click();
        // If OK left the dialog open, rejecting it ends its exec() so the test fails here instead
        // of hanging.
        accepted = !dialog->isVisible();
        if (!accepted)
            static_cast<QDialog*>(dialog)->reject();
    });
    p.Action("mnuFileLoadProfiles")->trigger();
    QVERIFY(accepted);
    QVERIFY(p.presenter.shown.empty());
    QVERIFY(p.Ws().ProfilesLoaded);
    QVERIFY(p.Ws().IncludeST);
    QCOMPARE(int(p.Ws().NumStrains), 60);
    const QString log = p.window->findChild<QPlainTextEdit*>("txtSystem")->toPlainText();
    // The example holds 60 profiles of 7 loci, and loading it writes this line to the log.
    QVERIFY(log.contains(QStringLiteral("60 strain profiles (7 loci) successfully loaded.")));

    p.Action("mnuAnalysisAlleleFreq")->trigger();
    p.Action("mnuAnalysisProfileFreq")->trigger();
    QVERIFY(p.presenter.shown.empty());
    const std::string report = p.folders.temp.Read(Report::kFileName);
    QVERIFY(report.rfind("<HTML>\r\n", 0) == 0);
    const auto allele = report.find("<h3>Allele Frequencies</h3>");
    const auto profile = report.find("<h3>Allelic profile frequencies</h3>");
    // Both sections are in one report, allele frequencies first.
    QVERIFY(allele != std::string::npos && profile != std::string::npos && allele < profile);
    QVERIFY(report.find("<h4>60/60 strains selected </h4>\r\n") != std::string::npos);

    // The view shows the file at the second analysis' anchor.
    ReportView* view = p.View();
    QVERIFY(ReportProbe::WaitComplete(*view));
    QVERIFY(ReportProbe::Text(*view).contains(QStringLiteral("Allelic profile frequencies")));
    // Finds the last anchor before the profile heading; the 9 skipped characters are the length of
    // <a name=".
    const auto anchorStart = report.rfind("<a name=\"", profile);
    const auto anchorEnd = report.find('"', anchorStart + 9);
    const QString anchor =
        QString::fromStdString(report.substr(anchorStart + 9, anchorEnd - anchorStart - 9));
    QVERIFY(ReportProbe::ScrollTop(*view) > 0);
    // The view is scrolled down (ScrollTop > 0) with that anchor within 2 pixels of the top, so it
    // shows the second analysis' section.
    QVERIFY(qAbs(ReportProbe::AnchorTop(*view, anchor)) < 2);
    QVERIFY(p.window->findChild<QPlainTextEdit*>("txtSystem")
                ->toPlainText()
                .contains(QStringLiteral("Allele frequencies calculated.")));
}
