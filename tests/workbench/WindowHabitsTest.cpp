// What a user expects of a desktop window: the usual keys, finding in the report, a title that
// names the data, a status text that is never cut, and windows and dialogs that open where
// they are wanted.
#include "WindowHabitsTest.h"

#include "ProgramFixture.h"
#include "ReportProbe.h"
#include "ScopedEnvironment.h"
#include "UiTestSupport.h"
#include "core/ui/ReportFindBar.h"
#include "core/ui/ReportView.h"
#include "core/ui/UiThread.h"
#include "workbench/ElidedLabel.h"
#include "workbench/HelpWindow.h"
#include "workbench/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <map>

using ReportProbe::WaitUntil;

namespace {

// An analysis that writes one section whose text is the given lines.
CommandHandler WritesSection(std::vector<std::string> lines) {
    // The lines are captured by value, so the analysis keeps its own copy after WritesSection
    // returns; the heading gets a fresh anchor, and UpdateWeb is passed that anchor only after
    // every paragraph is added.
    return TestAnalysis("allele-freq", "Summary.AlleleFreq", [lines](Session& s) {
        const std::string anchor = s.report.NewAnchor();
        s.report.AddHTML("<h3>Section</h3>", anchor);
        for (const std::string& line : lines)
            s.report.AddHTML("<p>" + line + "</p>");
        s.report.UpdateWeb(anchor);
        return true;
    });
}

void RunSection(Program& p, std::vector<std::string> lines) {
    // The section runs through the window's own command path under the allele-freq name, and the
    // helper then waits for the report view to finish; a failed QVERIFY here only returns from the
    // helper but still fails the test.
    p.window->Commands().Register("allele-freq", WritesSection(std::move(lines)));
    p.window->RunCommand("allele-freq");
    QVERIFY(ReportProbe::WaitComplete(*p.View()));
}

// The example table read in through the profile dialog, as a user does it.
void LoadExampleThroughTheDialog(Program& p) {
    bool accepted = false;
    // The handler runs once the modal profile dialog is open and blocking: it ticks chkST, chooses
    // the example file through Open, and presses OK.
    WhenModalOpens("frmLoadProf", [&](QWidget* dialog) {
        dialog->findChild<QCheckBox*>("chkST")->click();
        // This handler is set before Open is triggered, because Open shows a second modal file
        // dialog that has to be answered from inside the first one.
        WhenModalOpens("dlgOpen", [&](QWidget* files) {
            ChooseInFileDialog(files, QString::fromStdString(ExampleFile("isolates_small.txt")));
        });
        dialog->findChild<QAction*>("Open")->trigger();
        dialog->findChild<QPushButton*>("cmdOK")->click();
        // A dialog still shown after OK counts as not accepted; it is rejected here so its modal
        // loop ends, the trigger on mnuFileLoadProfiles returns, and QVERIFY reports the failure
        // instead of the test hanging.
        accepted = !dialog->isVisible();
        if (!accepted)
            static_cast<QDialog*>(dialog)->reject();
    });
    p.Action("mnuFileLoadProfiles")->trigger();
    QVERIFY(accepted);
}

// A key pressed in the window, as the user does it with the window in front.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Window shortcuts only reach the active window, so the window is made active, and the test
    // waits for that before it sends the key.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, key, modifiers);
}

} // namespace

void WindowHabitsTest::init() {
    // Runs before every test slot and clears the program's stored settings, so nothing one test
    // saves changes how the next one starts.
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

// Each shortcut is on its menu entry, where the menu shows it, and no two actions of the window
// share one (Qt would run neither).
void WindowHabitsTest::everyShortcutIsShownAndUnique() {
    Program p;
    const std::map<std::string, QString> expected{
        {"mnuFileLoadProfiles", QStringLiteral("Ctrl+O")},
        {"mnuFileLoadSequences", QStringLiteral("Ctrl+Shift+O")},
        {"mnuFileSave", QStringLiteral("Ctrl+S")},
        {"mnuFilePrint", QStringLiteral("Ctrl+P")},
        {"mnuFileExit", QStringLiteral("Ctrl+Q")},
        {"mnuEditCopy", QStringLiteral("Ctrl+C")},
        {"mnuEditSelectAll", QStringLiteral("Ctrl+A")},
        {"mnuEditFind", QStringLiteral("Ctrl+F")},
        {"mnuEditFindNext", QStringLiteral("F3")},
        {"mnuEditFindPrevious", QStringLiteral("Shift+F3")},
        {"mnuHelpContents", QStringLiteral("F1")},
    };
    // Each listed name is an action's object name, looked up through the fixture; the loop stops
    // at the first action that is missing or carries other keys.
    for (const auto& [name, keys] : expected) {
        QAction* action = p.Action(name.c_str());
        QVERIFY2(action != nullptr, name.c_str());
        QCOMPARE(action->shortcut(), QKeySequence(keys));
        // In a menu, so that the menu shows the keys beside the caption.
        bool inAMenu = false;
        // Every menu under the window is searched, because the action only needs to be in one of
        // them; the || keeps the first hit.
        for (const QMenu* menu : p.window->findChildren<QMenu*>())
            inAMenu = inAMenu || menu->actions().contains(action);
        QVERIFY2(inAMenu, name.c_str());
    }
    std::map<QString, QString> owner;
    // Every action under the window is checked, not only the listed ones, and each shortcut is
    // keyed by its text: a second action with the same keys makes emplace fail, and the message
    // names both owners.
    for (QAction* action : p.window->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            const QString text = keys.toString();
            QVERIFY2(owner.emplace(text, action->objectName()).second,
                     qPrintable(text + " is on " + owner[text] + " and " + action->objectName()));
        }
    }
}

// The keys themselves, pressed in the window.
void WindowHabitsTest::keysReachTheirCommands() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    QWidget* window = p.window.get();

    // F1 has to open the help window as a child of the main window, where findChild finds it; it
    // is closed again before the next key.
    Press(window, Qt::Key_F1);
    auto* help = p.window->findChild<HelpWindow*>();
    QVERIFY(help != nullptr && help->isVisible());
    help->close();

    auto* find = p.window->findChild<ReportFindBar*>();
    // The find bar exists from the start but stays hidden until Ctrl+F.
    QVERIFY(find != nullptr && !find->isVisible());
    Press(window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(find->isVisible());
    // Esc closes the bar, whoever has the keyboard.
    QTest::keyClick(find->findChild<QLineEdit*>("txtFind"), Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    // The second check reopens the bar and moves focus to the report view, so this Esc is pressed
    // while the field does not have focus.
    find->Open();
    p.View()->setFocus();
    Press(window, Qt::Key_Escape);
    QVERIFY(!find->isVisible());

    bool opened = false;
    // Ctrl+O opens the modal profile dialog; the handler only records that it opened and then
    // rejects it, so the key press returns.
    WhenModalOpens("frmLoadProf", [&](QWidget* dialog) {
        opened = true;
        static_cast<QDialog*>(dialog)->reject();
    });
    Press(window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(opened);

    Press(window, Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q must reach the exit command exactly once; the fixture records each quit by its code,
    // here a single 0.
    QCOMPARE(p.quits, std::vector<int>{0});
}

void WindowHabitsTest::findBarFindsInTheReport() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // Three of the four lines hold alpha, one of them in capitals, which gives the 1 of 3 count
    // below.
    RunSection(p, {"alpha one", "beta", "alpha two", "gamma ALPHA three"});
    auto* find = p.window->findChild<ReportFindBar*>();
    auto* text = find->findChild<QLineEdit*>("txtFind");
    // Before anything is typed, the field is empty but shows a placeholder hint.
    QVERIFY(text->text().isEmpty() && !text->placeholderText().isEmpty());

    p.Action("mnuEditFind")->trigger();
    QVERIFY(find->isVisible());
    QTest::keyClicks(text, QStringLiteral("alpha"));
    // Found as typed, case aside; the first match is marked.
    QVERIFY(WaitUntil([&] { return find->CountText() == QStringLiteral("1 of 3"); }));

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* count;
    };
    // Traced from match 1: Return moves to 2, Enter to 3, F3 wraps round to 1, Shift+Return wraps
    // back to 3, and Shift+F3 steps back to 2.
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, "2 of 3"}, {Qt::Key_Enter, Qt::NoModifier, "3 of 3"},
        {Qt::Key_F3, Qt::NoModifier, "1 of 3"},     {Qt::Key_Return, Qt::ShiftModifier, "3 of 3"},
        {Qt::Key_F3, Qt::ShiftModifier, "2 of 3"},
    };
    for (const Step& step : steps) {
        QTest::keyClick(text, step.key, step.modifiers);
        // The count is polled with WaitUntil rather than read once, since it may change only after
        // the key has been handled; the message shows the count that was seen.
        QVERIFY2(WaitUntil([&] { return find->CountText() == QLatin1String(step.count); }),
                 qPrintable(find->CountText() + " instead of " + step.count));
    }
    // The buttons and the menu's entries do the same.
    find->findChild<QToolButton*>("cmdFindNext")->click();
    // From match 2, cmdFindNext moves to 3 and the menu's Find Previous goes back to 2, just as
    // Return and Shift+F3 do.
    QVERIFY(WaitUntil([&] { return find->CountText() == QStringLiteral("3 of 3"); }));
    p.Action("mnuEditFindPrevious")->trigger();
    QVERIFY(WaitUntil([&] { return find->CountText() == QStringLiteral("2 of 3"); }));

    text->setText(QStringLiteral("delta"));
    // A word that is not in the report gives the No matches text, and an empty field gives no
    // count at all.
    QVERIFY(WaitUntil([&] { return find->CountText() == QStringLiteral("No matches"); }));
    text->clear();
    QVERIFY(WaitUntil([&] { return find->CountText().isEmpty(); }));

    find->findChild<QToolButton*>("cmdFindClose")->click();
    QVERIFY(!find->isVisible());
    // Find Next with the bar closed opens it on the text it had.
    text->setText(QStringLiteral("beta"));
    // The text is set while the bar is closed and Close is called again, so Find Next has to both
    // open the bar and search for beta, which occurs once.
    find->Close();
    p.Action("mnuEditFindNext")->trigger();
    QVERIFY(find->isVisible());
    QVERIFY(WaitUntil([&] { return find->CountText() == QStringLiteral("1 of 1"); }));
}

void WindowHabitsTest::titleNamesTheDataAndUnsavedResults() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // [*] is where Qt puts the modified mark, shown only while isWindowModified is true; before
    // any table is loaded, the title names only the species.
    QCOMPARE(p.window->windowTitle(), QStringLiteral("Neisseria meningitidis[*] - Tavrin"));
    QVERIFY(!p.window->isWindowModified());

    LoadExampleThroughTheDialog(p);
    // Once the example table is loaded, the title puts the file name before the species; loading
    // by itself does not mark the window modified.
    QCOMPARE(p.window->windowTitle(),
             QStringLiteral("isolates_small.txt (Neisseria meningitidis)[*] - Tavrin"));
    QVERIFY(!p.window->isWindowModified());

    p.Action("mnuAnalysisAlleleFreq")->trigger();
    // Running an analysis leaves unsaved results in the report, which marks the window modified.
    QVERIFY(p.window->isWindowModified());

    TempDir saved;
    // The save dialog is answered with a file in a temporary folder; saving there has to write the
    // file and clear the modified mark.
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(saved.File("report.htm")));
    });
    p.Action("mnuFileSave")->trigger();
    QVERIFY(saved.Exists("report.htm"));
    QVERIFY(!p.window->isWindowModified());

    // The profile dialog opened and left without a new table keeps the name.
    WhenModalOpens("frmLoadProf", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    p.Action("mnuFileLoadProfiles")->trigger();
    QCOMPARE(p.window->windowTitle(),
             QStringLiteral("isolates_small.txt (Neisseria meningitidis)[*] - Tavrin"));
}

void WindowHabitsTest::titleText() {
    struct Case {
        const char* name;
        std::string species;
        bool profiles;
        QString file;
        QString title;
    };
    const Case cases[] = {
        {"before a species", "", false, {}, QStringLiteral("Tavrin[*]")},
        {"species only", "Neisseria", false, {}, QStringLiteral("Neisseria[*] - Tavrin")},
        {"profiles with their file", "Neisseria", true, QStringLiteral("/data/mlst/isolates.txt"),
         QStringLiteral("isolates.txt (Neisseria)[*] - Tavrin")},
        {"profiles typed in", "Neisseria", true, {}, QStringLiteral("Neisseria[*] - Tavrin")},
        {"a file no longer loaded", "Neisseria", false, QStringLiteral("/data/isolates.txt"),
         QStringLiteral("Neisseria[*] - Tavrin")},
    };
    // Each case sets only the species and the loaded flag and passes the file separately: the
    // title uses the file's base name, so /data/mlst/isolates.txt gives isolates.txt, but only
    // while profiles are loaded; with no species the title is just Tavrin[*].
    for (const Case& c : cases) {
        DataState state;
        state.species = c.species;
        state.profilesLoaded = c.profiles;
        QVERIFY2(MainWindow::TitleText(state, c.file) == c.title, c.name);
    }
}

void WindowHabitsTest::statusTextIsNeverCut() {
    Program p;
    QVERIFY(p.window->Launch());
    // The window is sized to 700 wide and its minimum size hint is recorded first, to show later
    // that the long status text changed neither of them.
    p.window->resize(700, 500);
    p.window->show();
    auto* status = p.window->findChild<ElidedLabel*>("lblStatus");
    QVERIFY(status != nullptr);
    const int widest = p.window->minimumSizeHint().width();

    const QString start = QStringLiteral("Reading /home/someone/a/very/long/folder/");
    const QString end = QStringLiteral("isolates_of_the_whole_scheme.txt: 12 of 40");
    // The 300 x characters between the two ends make the text far wider than the window.
    const QString text = start + QString(300, QLatin1Char('x')) + end;
    p.window->GetSession().ui.SetStatus(text.toStdString());
    // The label keeps the whole text; only ShownText, what the label paints, is shortened.
    QCOMPARE(status->text(), text);
    // qWait(0) lets the pending events run before any sizes are read.
    QTest::qWait(0);
    // The window does not grow for it; the label shows its start and end with the middle left out.
    QVERIFY(p.window->width() <= 700);
    QCOMPARE(p.window->minimumSizeHint().width(), widest);
    const QString shown = status->ShownText();
    QVERIFY(shown.size() < text.size());
    QVERIFY2(shown.startsWith(QStringLiteral("Reading")) && shown.endsWith(QStringLiteral("40")),
             qPrintable(shown));
    QVERIFY(shown.contains(QChar(0x2026)));
    // The whole text in the tooltip.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), status->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(status, &help);
    QCOMPARE(QToolTip::text(), text);
    QToolTip::hideText();

    p.window->GetSession().ui.SetStatus("Ready");
    // A short text fits and is shown whole, so the label does not keep the earlier shortening.
    QCOMPARE(status->ShownText(), QStringLiteral("Ready"));
}

void WindowHabitsTest::progressBarShowsOnlyDuringARun() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    auto* progress = p.window->findChild<QProgressBar*>("prgProgress");
    QVERIFY(!progress->isVisible());
    std::vector<bool> seen;
    p.window->Commands().Register(
        "allele-freq", TestAnalysis("allele-freq", "Summary.AlleleFreq", [&](Session& s) {
            // The registered analysis shows the bar, sets it to 2 of 4, and reads its visibility
            // through UiThread::Run on the window, recording what the window shows in the middle
            // of the run.
            s.ui.PlaceProgressBar(true);
            s.ui.SetProgressMax(4);
            s.ui.SetProgress(2);
            UiThread::Run(
                p.window.get(), [&] { seen.push_back(progress->isVisible()); }, true);
            return true;
        }));
    // Two runs check that the bar hides after each run and shows again during the second one, not
    // only the first; seen holds one entry per run.
    for (int run = 0; run < 2; ++run) {
        p.window->RunCommand("allele-freq");
        QVERIFY(!progress->isVisible());
    }
    QCOMPARE(seen, (std::vector<bool>{true, true}));
}

// Save, Print and Copy have nothing to work on in a blank view: in the menu and on the toolbar.
void WindowHabitsTest::reportCommandsNeedAReport() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    // The first three names are menu entries and the last three are toolbar actions, each looked
    // up by object name through the fixture.
    const char* entries[] = {"mnuFileSave", "mnuFilePrint", "mnuEditCopy", "Save", "Print", "Copy"};
    const auto offered = [&](bool expected) {
        for (const char* name : entries)
            if (p.Action(name)->isEnabled() != expected)
                return false;
        return true;
    };
    QVERIFY(offered(false));
    p.LoadExample();
    // A loaded table with no report still leaves them off; only an analysis's output turns them
    // on, and Clear turns them off again while loading stays available.
    QVERIFY(offered(false));
    p.Action("mnuAnalysisAlleleFreq")->trigger();
    QVERIFY(offered(true));
    p.Action("Clear")->trigger();
    QVERIFY(offered(false));
    QVERIFY(p.Action("mnuFileLoadProfiles")->isEnabled());
}

void WindowHabitsTest::helpOpensBesideTheWindow() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.Action("mnuHelpContents")->trigger();
    auto* help = p.window->findChild<HelpWindow*>();
    QVERIFY(help != nullptr && help->isVisible());
    // The help window has to sit exactly where PlaceBeside puts it for the main window's frame on
    // this screen, and not at the screen's top-left corner.
    const QRect available = p.window->screen()->availableGeometry();
    QCOMPARE(help->geometry(),
             MainWindow::PlaceBeside(p.window->frameGeometry(), help->size(), available));
    QVERIFY(help->geometry().topLeft() != available.topLeft());
    // Opened again, it stays where the user put it.
    help->move(help->pos() + QPoint(10, 10));
    const QPoint moved = help->pos();
    // Index is a second way to open help; it has to reuse the same window and leave it where it
    // was moved, without placing it again.
    p.Action("mnuHelpIndex")->trigger();
    QCOMPARE(help->pos(), moved);
}

void WindowHabitsTest::placeBeside() {
    // Traced on a 1920 by 1080 screen: a frame ending at 900 leaves 1020 on the right, enough for
    // 820, so x is 900; a frame from 1000 to 1800 leaves 120 on the right but 1000 on the left, so
    // x is 1000-820=180; a frame from 200 to 1700 fits on neither side, so x is 1920-820=1100; a
    // window at y 700 would end at 1300, so y becomes 1080-600=480; a window larger than the
    // screen is cut to the screen.
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        const char* name;
        QRect frame;
        QSize size;
        QRect expected;
    };
    const Case cases[] = {
        {"room on the right", QRect(100, 100, 800, 600), QSize(820, 600),
         QRect(900, 100, 820, 600)},
        {"room on the left only", QRect(1000, 50, 800, 600), QSize(820, 600),
         QRect(180, 50, 820, 600)},
        {"no room either side: over the right edge, on the screen", QRect(200, 100, 1500, 900),
         QSize(820, 600), QRect(1100, 100, 820, 600)},
        {"kept above the screen's bottom", QRect(100, 700, 800, 300), QSize(820, 600),
         QRect(900, 480, 820, 600)},
        {"larger than the screen", QRect(0, 0, 800, 600), QSize(3000, 2000),
         QRect(0, 0, 1920, 1080)},
    };
    for (const Case& c : cases)
        QVERIFY2(MainWindow::PlaceBeside(c.frame, c.size, screen) == c.expected, c.name);
}

void WindowHabitsTest::reportSavesStartInTheDocumentsFolder() {
    TempDir home;
    // A temporary home with a Documents folder, and XDG_CONFIG_HOME pointing inside it, so the
    // documents location is looked up there rather than in the real user's folders; both are set
    // before the Program is made.
    QVERIFY(QDir().mkpath(QString::fromStdString(home.File("Documents"))));
    ScopedEnvironment homeVariable("HOME", home.Path());
    ScopedEnvironment userDirs("XDG_CONFIG_HOME", home.File("config"));
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.LoadExample();
    // An analysis runs first, because Save stays off until there is a report.
    p.Action("mnuAnalysisAlleleFreq")->trigger();
    QString folder;
    QString name;
    WhenModalOpens("dlgSave", [&](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        folder = files->directory().absolutePath();
        // fileNameEdit is looked up by object name; if the dialog has no such child, name stays
        // empty and the check below fails.
        if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name = edit->text();
        // The dialog is rejected, so nothing is written; only the folder it opened in and the name
        // it proposed are checked.
        files->reject();
    });
    p.Action("mnuFileSave")->trigger();
    QCOMPARE(folder, QDir(QString::fromStdString(home.File("Documents"))).absolutePath());
    QCOMPARE(name, QStringLiteral("report.htm"));
}
