/*
 * Drives the sequence loading, reading frame and codon warning dialogs through their named
 * controls. Each test checks what a choice leaves in three places: the workspace, the recorded
 * messages and log, and the settings file. Each test builds a Fixture, whose session sits on a
 * fresh settings file with the default species' seven loci. Controls are looked up by object name
 * with Get and Option. Modal file choosers and nested dialogs are answered by handlers registered
 * with WhenModalOpens before the click that opens them. The last test reaches the same analyses
 * through the main window's command table instead.
 */
#include "SequenceDialogsTest.h"

#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "UiTestSupport.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "input/LoadData.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "input/ui/CodonWarnDialog.h"
#include "input/ui/LoadSequencesDialog.h"
#include "input/ui/ReadingFramesDialog.h"
#include "workbench/MainWindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// The default species' loci in list order. Tests build each example file name as locus plus
// ".fas", and index 6 is pgm, the row several tests leave empty or replace.
const std::vector<std::string> kLoci = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

// A session on a fresh settings file with the default species (seven loci).
struct Fixture {
    // The settings file must exist with its defaults before the species are loaded from it.
    // session is declared after dir and ui, so both are built before this initializer hands them
    // on.
    Fixture() : session(ui, dir.Path(), dir.Path()) {
        Settings::CreateWithDefaults(session.ws.IniPath);
        session.species.EnsureLoaded();
    }

    std::string Ini(const char* section) const {
        return IniFile::IniGetValue(session.ws.IniPath, section, session.ws.CurrentSpecies,
                                    "<none>");
    }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
};

// Finds a child by object name. A missing control stops the whole run with qFatal rather than
// handing a null pointer to the next call.
template <typename W> W* Get(const QWidget& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(name);
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// The items' texts from top to bottom, so that a list compares with one QStringList.
QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// The option button of frame f in the row of locus l.
QRadioButton* Option(const QWidget& dialog, int l, int f) {
    // Loci and frames count from 1. Option(d, 2, 2) is button optOrf2 in row Frame_2, which
    // belongs to adk, the second locus.
    QWidget* row = Get<QWidget>(dialog, qPrintable(QStringLiteral("Frame_%1").arg(l)));
    return Get<QRadioButton>(*row, qPrintable(QStringLiteral("optOrf%1").arg(f)));
}

} // namespace

void SequenceDialogsTest::opensInMultiLocusMode() {
    // Stores two comma-separated entries, fewer than the seven loci, before the dialog reads them.
    Fixture f;
    IniFile::INISetValue(f.session.ws.IniPath, "Files", f.session.ws.CurrentSpecies,
                         "/data/a.fas,Please Select Filename");
    LoadSequencesDialog d(f.session);
    QCOMPARE(d.windowTitle(), QStringLiteral("Load Allele Sequences"));
    // optAnalysis_0 is the multi-locus mode and is checked on opening.
    QVERIFY(Get<QRadioButton>(d, "optAnalysis_0")->isChecked());
    QCOMPARE(Get<QLabel>(d, "lblSpecies")->text(),
             QStringLiteral("Species: Neisseria meningitidis"));
    QCOMPARE(Rows(Get<QListWidget>(d, "lstLoci")),
             (QStringList{"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"}));
    // A stored list shorter than the loci is filled up with the placeholder.
    const QStringList files = Rows(Get<QListWidget>(d, "LstFiles"));
    QCOMPARE(files.size(), 7);
    QCOMPARE(files[0], QStringLiteral("/data/a.fas"));
    QCOMPARE(files[6], QStringLiteral("Please Select Filename"));
    // The tooltip carries the full path as well as the item text.
    QCOMPARE(Get<QListWidget>(d, "LstFiles")->item(0)->toolTip(), QStringLiteral("/data/a.fas"));
    // The hint is a placeholder: typing a name does not add to it.
    QCOMPARE(Get<QLineEdit>(d, "txtLocusName")->text(), QString());
    QCOMPARE(Get<QLineEdit>(d, "txtLocusName")->placeholderText(),
             QStringLiteral("Enter name of locus here"));
    // The file dialogs offer the files databases publish, compressed or not.
    for (const char* pattern : {"*.fas", "*.fasta", "*.tfa", "*.tfa.gz", "*.fas.gz", "*.fasta.gz"})
        QVERIFY2(LoadSequencesDialog::FileFilters()
                     .section(";;", 0, 0)
                     .split(QRegularExpression("[( )]"))
                     .contains(QString::fromLatin1(pattern)),
                 pattern);
}

void SequenceDialogsTest::modeSwitching() {
    // optAnalysis_0 enables only the multi-locus group and optAnalysis_1 only the single-locus
    // one. cmdLoad1 is enabled, and made the default button, only while txtSeqFileName holds text.
    Fixture f;
    LoadSequencesDialog d(f.session);
    auto* multi = Get<QGroupBox>(d, "frameMultiLocus");
    auto* single = Get<QGroupBox>(d, "frameSingleLocus");
    auto* load1 = Get<QPushButton>(d, "cmdLoad1");
    QVERIFY(multi->isEnabled());
    QVERIFY(!single->isEnabled());
    QVERIFY(!Get<QLineEdit>(d, "txtSeqFileName")->isEnabled());

    Get<QRadioButton>(d, "optAnalysis_1")->click();
    QVERIFY(!multi->isEnabled());
    QVERIFY(!Get<QPushButton>(d, "cmdBrowseMulti")->isEnabled());
    QVERIFY(single->isEnabled());
    QVERIFY(Get<QPushButton>(d, "cmdBrowse")->isEnabled());
    QVERIFY(!load1->isEnabled()); // no file name yet

    QTest::keyClicks(Get<QLineEdit>(d, "txtSeqFileName"), "x.fas");
    QVERIFY(load1->isEnabled());
    // Becoming enabled also makes it the default button, so Enter starts the load.
    QVERIFY(load1->isDefault());
    // Clearing the name withdraws both the enabling and the default.
    Get<QLineEdit>(d, "txtSeqFileName")->clear();
    QVERIFY(!load1->isEnabled());
    QVERIFY(!load1->isDefault());

    // Types a name again so that the switch back below can show the name survives the round trip.
    QTest::keyClicks(Get<QLineEdit>(d, "txtSeqFileName"), "x.fas");
    Get<QRadioButton>(d, "optAnalysis_0")->click();
    QVERIFY(multi->isEnabled());
    QVERIFY(!single->isEnabled());
    // The two options are exclusive: checking multi-locus unchecks single-locus.
    QVERIFY(!Get<QRadioButton>(d, "optAnalysis_1")->isChecked());
    Get<QRadioButton>(d, "optAnalysis_1")->click();
    QVERIFY(load1->isEnabled()); // the file name is still there
}

void SequenceDialogsTest::linkedLists() {
    // Forty loci make the lists taller than their view, as the maximum > 0 check confirms, so that
    // scroll positions can be compared.
    Fixture f;
    std::vector<std::string> loci;
    for (int i = 1; i <= 40; ++i)
        loci.push_back("L" + std::to_string(i));
    SetLoci(f.session.ws, loci);
    LoadSequencesDialog d(f.session);
    // Shown and exposed before any scrolling, so the lists are laid out with real scroll ranges.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* lociList = Get<QListWidget>(d, "lstLoci");
    auto* files = Get<QListWidget>(d, "LstFiles");
    QCOMPARE(files->count(), 40);

    // Choosing a row in either list moves the other list's current row and scroll position to
    // match.
    lociList->setCurrentRow(5);
    QCOMPARE(files->currentRow(), 5);
    files->setCurrentRow(31);
    QCOMPARE(lociList->currentRow(), 31);
    QCOMPARE(files->verticalScrollBar()->value(), lociList->verticalScrollBar()->value());

    QVERIFY(lociList->verticalScrollBar()->maximum() > 0);
    // Scrolling is linked both ways by value, apart from any change of the current row.
    lociList->verticalScrollBar()->setValue(7);
    QCOMPARE(files->verticalScrollBar()->value(), 7);
    files->verticalScrollBar()->setValue(2);
    QCOMPARE(lociList->verticalScrollBar()->value(), 2);
}

// Choosing a file changes the dialog's list only; the settings keep the list of the last load
// that succeeded.
void SequenceDialogsTest::browseMultiStoresTheListWhenItLoads() {
    // The settings start with the placeholder list for seven loci. Every check below expects it
    // unchanged, because nothing is loaded here.
    Fixture f;
    LoadSequencesDialog d(f.session);
    // No locus chosen: nothing happens, not even a file dialog.
    Get<QPushButton>(d, "cmdBrowseMulti")->click();
    QCOMPARE(f.Ini("Files"), Settings::EmptyFileList(7));

    // Row 1 is adk, the locus whose file is chosen.
    Get<QListWidget>(d, "lstLoci")->setCurrentRow(1);
    const QString adk = QString::fromStdString(ExampleFile("adk.fas"));
    // The handler must be registered before the click, because the modal file dialog blocks the
    // click until it closes. It checks the title and picks the file.
    WhenModalOpens("dlgOpen", [&](QWidget* dialog) {
        auto* chooser = static_cast<QFileDialog*>(dialog);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Open FASTA sequence file"));
        ChooseInFileDialog(chooser, adk);
    });
    Get<QPushButton>(d, "cmdBrowseMulti")->click();
    QCOMPARE(Get<QListWidget>(d, "LstFiles")->item(1)->text(), adk);
    QCOMPARE(Get<QListWidget>(d, "LstFiles")->item(1)->toolTip(), adk);
    QCOMPARE(d.Files()[1], adk.toStdString());
    // The choice lives in the dialog only. The stored list stays the placeholder list until a load
    // succeeds.
    QCOMPARE(f.Ini("Files"), Settings::EmptyFileList(7));

    // Cancelling the file dialog changes nothing.
    WhenModalOpens("dlgOpen", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Get<QPushButton>(d, "cmdBrowseMulti")->click();
    QCOMPARE(Get<QListWidget>(d, "LstFiles")->item(1)->text(), adk);

    // A dialog opened again shows the stored list, not the choice of one that was cancelled.
    LoadSequencesDialog again(f.session);
    QCOMPARE(again.Files(), std::vector<std::string>(7, "Please Select Filename"));
}

void SequenceDialogsTest::multiLocusLoad() {
    // BrowseMulti with a path puts it in the current row without a file dialog. Rows 0 to 5 are
    // filled, leaving pgm without a file.
    Fixture f;
    LoadSequencesDialog d(f.session);
    auto* lociList = Get<QListWidget>(d, "lstLoci");
    for (int row = 0; row < 6; ++row) {
        lociList->setCurrentRow(row);
        d.BrowseMulti(
            QString::fromStdString(ExampleFile(kLoci[static_cast<std::size_t>(row)] + ".fas")));
    }
    // One missing file is enough to refuse the load with FilenameMissing, and the dialog is not
    // accepted.
    Get<QPushButton>(d, "cmdLoad2")->click();
    QCOMPARE(f.ui.messages, std::vector<MessageBox>{Messages::FilenameMissing()});
    QCOMPARE(d.result(), int(QDialog::Rejected));

    // With pgm filled in, the load succeeds. MaxNumSeqs is 200 for the example files, one log line
    // is written per locus, and the stored list now equals the dialog's.
    lociList->setCurrentRow(6);
    d.BrowseMulti(QString::fromStdString(ExampleFile("pgm.fas")));
    d.show();
    Get<QPushButton>(d, "cmdLoad2")->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(f.session.ws.SequencesLoaded);
    QCOMPARE(int(f.session.ws.MaxNumSeqs), 200);
    QCOMPARE(f.ui.log.size(), std::size_t{7});
    QCOMPARE(LoadData::ReadFileList(f.session.ws), d.Files());
}

// A load that fails keeps the dialog open and leaves the sequences loaded before, their
// commands and the stored list as they were; the message log says nothing was loaded.
void SequenceDialogsTest::failedMultiLocusLoadKeepsWhatWasLoaded() {
    // Loads all seven example files directly so there is something to keep. It then records the
    // stored list and empties the log, so only the failed load's lines remain.
    Fixture f;
    std::vector<std::string> files;
    for (const auto& locus : kLoci)
        files.push_back(ExampleFile(locus + ".fas"));
    QVERIFY(LoadData::LoadSequenceFiles(f.session.ws, f.ui, files));
    const std::string stored = f.Ini("Files");
    f.ui.log.clear();

    LoadSequencesDialog d(f.session);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    Get<QListWidget>(d, "lstLoci")->setCurrentRow(6);
    // Two alleles of 4 and 3 bases, so the file holds one allele of another length.
    f.dir.Write("short.fas", ">1\nGATC\n>2\nGAT\n");
    // Replaces pgm, row 6, with the short file.
    d.BrowseMulti(QString::fromStdString(f.dir.File("short.fas")));
    Get<QPushButton>(d, "cmdLoad2")->click();
    // Asked first whether to align the other length; the answer No refuses the file as before.
    QCOMPARE(f.ui.questions, std::vector<MessageBox>{Messages::AlignOtherLengths("pgm", 1)});
    // The message names locus pgm with allele 2, the 3-base one.
    QCOMPARE(f.ui.messages, std::vector<MessageBox>{Messages::SequencesWrongLength("pgm2")});
    QCOMPARE(f.ui.log,
             std::vector<std::string>{"short.fas: allele 2 is 3 bases long, allele 1 is 4"});
    QVERIFY(d.isVisible());
    QVERIFY(f.session.ws.SequencesLoaded);
    // Locus 7, counting from 1, is pgm; it keeps the 200 sequences of the earlier load.
    QCOMPARE(int(f.session.ws.LocusNumSeqs(7)), 200);
    QCOMPARE(f.Ini("Files"), stored);
    // Closes the dialog, which the failed load left open.
    d.reject();
}

// Choosing another single-locus file and failing to load it leaves the file loaded before.
void SequenceDialogsTest::failedSingleLocusLoadKeepsWhatWasLoaded() {
    // gdh is loaded as the single locus first, so the failed load has something to keep.
    Fixture f;
    QCOMPARE(LoadData::LoadSingleLocusFile(f.session.ws, f.ui, ExampleFile("gdh.fas"), "gdh"),
             LoadData::SingleLocusOutcome::Loaded);
    LoadSequencesDialog d(f.session);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    Get<QRadioButton>(d, "optAnalysis_1")->click();
    Get<QLineEdit>(d, "txtLocusName")->setText(QStringLiteral("pgm"));
    // A space inside the sequence makes the file unloadable.
    f.dir.Write("spaces.fas", ">1\nGA TC\n");
    WhenModalOpens("dlgOpen", [&](QWidget* dialog) {
        ChooseInFileDialog(dialog, QString::fromStdString(f.dir.File("spaces.fas")));
    });
    Get<QPushButton>(d, "cmdBrowse")->click();
    // Choosing the file alone does not touch what is loaded.
    QVERIFY(f.session.ws.SingleLocusLoaded);
    Get<QPushButton>(d, "cmdLoad1")->click();
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Spaces in sequences"});
    QVERIFY(d.isVisible());
    QVERIFY(f.session.ws.SingleLocusLoaded);
    // Name and count are still those of the gdh load, not pgm's.
    QCOMPARE(f.session.ws.SingleLocusName, std::string("gdh"));
    QCOMPARE(int(f.session.ws.SingleNumSeqs), 200);
    d.reject();
}

void SequenceDialogsTest::singleLocusLoadAndNameRules() {
    Fixture f;
    LoadSequencesDialog d(f.session);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    Get<QRadioButton>(d, "optAnalysis_1")->click();
    auto* name = Get<QLineEdit>(d, "txtLocusName");
    d.BrowseSingle(QString::fromStdString(ExampleFile("gdh.fas")));
    QCOMPARE(Get<QLineEdit>(d, "txtSeqFileName")->cursorPosition(),
             Get<QLineEdit>(d, "txtSeqFileName")->text().size());

    // The box starts empty: Load asks for a name, with the prompt as placeholder.
    Get<QPushButton>(d, "cmdLoad1")->click();
    // The request is silent: focus moves to the box and no message is recorded.
    QCOMPARE(name->text(), QString());
    QCOMPARE(name->placeholderText(), QStringLiteral("Enter locus name here!"));
    QVERIFY(name->hasFocus());
    QVERIFY(f.ui.messages.empty());
    QVERIFY(!f.session.ws.SingleLocusLoaded);
    // A name longer than 8 characters.
    name->setText(QStringLiteral("abcdefghi"));
    Get<QPushButton>(d, "cmdLoad1")->click();
    // Nine characters, one over the limit of 8, get a message and load nothing.
    QCOMPARE(f.ui.Titles(), std::vector<std::string>{"Locus name too long!"});
    QVERIFY(!f.session.ws.SingleLocusLoaded);

    // A valid name loads the file and accepts the dialog.
    name->setText(QStringLiteral("gdh"));
    Get<QPushButton>(d, "cmdLoad1")->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(f.session.ws.SingleLocusLoaded);
    QCOMPARE(f.session.ws.SingleLocusName, std::string("gdh"));
    QCOMPARE(int(f.session.ws.SingleNumSeqs), 200);
}

void SequenceDialogsTest::readingFramesOpenWithTheStoredFrames() {
    // Three loci with the stored frames 1,2,3, one per locus in order, which the buttons must
    // reflect.
    Fixture f;
    SetLoci(f.session.ws, {"abcZ", "adk", "aroE"});
    SetSequences(f.session.ws, {{"GGG"}, {"GGG"}, {"GGG"}});
    IniFile::INISetValue(f.session.ws.IniPath, "ORF", f.session.ws.CurrentSpecies, "1,2,3");
    ReadingFramesDialog d(f.session);
    QCOMPARE(d.windowTitle(), QStringLiteral("Reading Frames"));
    QCOMPARE(Get<QLabel>(d, "lblInstruct")->text(),
             QStringLiteral("Select first nucleotide of open reading frame"));
    // Frame_2's label is adk, so rows follow the loci and count from 1.
    QCOMPARE(Get<QLabel>(*Get<QWidget>(d, "Frame_2"), "lblLocus")->text(), QStringLiteral("adk"));
    QVERIFY(Option(d, 1, 1)->isChecked());
    QVERIFY(Option(d, 2, 2)->isChecked());
    QVERIFY(Option(d, 3, 3)->isChecked());
    QVERIFY(!Option(d, 3, 1)->isChecked());

    // Closing other than with OK keeps the choice in memory but stores nothing.
    Option(d, 1, 3)->click();
    d.reject();
    QCOMPARE(int(f.session.ws.ReadingFrame(1)), 3);
    QCOMPARE(f.Ini("ORF"), std::string("1,2,3"));
}

void SequenceDialogsTest::readingFramesDetectAndStore() {
    Fixture f;
    SetLoci(f.session.ws, {"abcZ", "adk"});
    // abcZ: stops in frames 1 and 2; adk: stops in every frame.
    SetSequences(f.session.ws, {{"TAAGTAGCC"}, {"TAAATAGATGA"}});
    // Tracing abcZ: frame 1 reads TAA, frame 2 reads AAG TAG, and frame 3 reads AGT AGC with no
    // stop, so detection picks 3. adk's frame 3 reads AAT AGA TGA and stops too.
    ReadingFramesDialog d(f.session);
    // The frame 2 clicked for adk does not survive detection, which shows its in-memory frame 1
    // again.
    Option(d, 2, 2)->click();
    Get<QPushButton>(d, "cmdDetect")->click();
    QVERIFY(Option(d, 1, 3)->isChecked());
    // No open frame: adk keeps its frame in memory (1, nothing stored), which the buttons show.
    QVERIFY(Option(d, 2, 1)->isChecked());
    QCOMPARE(f.ui.log, std::vector<std::string>{"abcZ: ORF found starting at position 3."});
    QCOMPARE(f.ui.messages, std::vector<MessageBox>{Messages::NoOrfFoundAtLoci({{"adk", {1}}})});
    // Status and progress are reset once detection ends.
    QCOMPARE(Get<QLabel>(d, "lblStatus")->text(), QString());
    QCOMPARE(Get<QProgressBar>(d, "prgProgress")->value(), 0);
    QCOMPARE(f.Ini("ORF"), std::string("<none>")); // detection alone stores nothing

    // OK stores the frames in locus order: 3 for abcZ, 1 for adk.
    Get<QPushButton>(d, "cmdOK")->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(f.Ini("ORF"), std::string("3,1"));
}

void SequenceDialogsTest::codonWarningProceedOrSelect() {
    Fixture f;
    SetLoci(f.session.ws, {"abcZ"});
    SetSequences(f.session.ws, {{"GGG"}});
    {
        // Built in its own scope so that its title and text are checked without showing it.
        CodonWarnDialog warning(f.session);
        QCOMPARE(warning.windowTitle(), QStringLiteral("Open reading frames"));
        QCOMPARE(Get<QLabel>(warning, "lblCodon")->text(), CodonWarnDialog::WarningText());
        QVERIFY(CodonWarnDialog::WarningText().contains(
            QStringLiteral("known.  If you have already set these from the options menu, press "
                           "\"Proceed\", otherwise press \"Select\" to be taken")));
    }

    WhenModalOpens("frmCodonWarn",
                   [](QWidget* warning) { Get<QPushButton>(*warning, "cmdProceed")->click(); });
    // Proceed closes the warning without asking for frames, so nothing is stored.
    CodonWarnDialog::Show(f.session, nullptr);
    QCOMPARE(f.Ini("ORF"), std::string("<none>"));

    // Select opens the reading frames; when they close, so does the warning.
    WhenModalOpens("frmCodonWarn", [](QWidget* warning) {
        // The frames handler is registered inside the warning's handler, before Select is clicked,
        // because the frames dialog opens modally from that click.
        WhenModalOpens("frmRFrames", [](QWidget* frames) {
            Option(*frames, 1, 2)->click();
            Get<QPushButton>(*frames, "cmdOK")->click();
        });
        Get<QPushButton>(*warning, "cmdSelect")->click();
    });
    CodonWarnDialog::Show(f.session, nullptr);
    // OK in the frames dialog stored frame 2 for the single locus.
    QCOMPARE(f.Ini("ORF"), std::string("2"));
}

// The menu entries reach the analyses through the window's command table, with the enabling
// rules, and codon usage shows the reading-frame warning of the desktop frontend first.
void SequenceDialogsTest::menuRunsTheSequenceSummaries() {
    // Builds a main window with a recording presenter; the exit callback fails the test if
    // anything asks the program to end.
    ProgramFolders folders;
    RecordingPresenter presenter;
    MainWindow::Options options;
    options.appPath = folders.app.Path();
    options.tempPath = folders.temp.Path();
    options.presenter = &presenter;
    options.exit = [](int status) { QFAIL(qPrintable(QStringLiteral("exit %1").arg(status))); };
    MainWindow window(options);
    QVERIFY(window.Launch());
    Session& s = window.GetSession();
    s.species.EnsureLoaded();
    // These four commands stay disabled until profiles and sequences are loaded.
    const CommandKey sequenceCommands[] = {"polymorphism", "codon-usage", "gc",
                                           Command::ReadingFrames};
    for (const CommandKey& c : sequenceCommands)
        QVERIFY(!window.ActionFor(c)->isEnabled());

    // Loads the example isolates through the profile grid, then all seven sequence files, after
    // which the commands are enabled.
    ProfileGrid grid(500, ProfileGrid::HeadingsFor(s.ws, true));
    QVERIFY(grid.LoadFile(ExampleFile("isolates_small.txt"), s.ui));
    QVERIFY(LoadProfiles::Confirm(grid, s.ws, true, s.ui));
    std::vector<std::string> files;
    for (const auto& locus : kLoci)
        files.push_back(ExampleFile(locus + ".fas"));
    QVERIFY(LoadData::LoadSequenceFiles(s.ws, s.ui, files));
    for (const CommandKey& c : sequenceCommands)
        QVERIFY(window.ActionFor(c)->isEnabled());

    window.RunCommand("gc");
    int warnings = 0;
    // Counts each warning and proceeds past it.
    WhenModalOpens("frmCodonWarn", [&](QWidget* warning) {
        ++warnings;
        Get<QPushButton>(*warning, "cmdProceed")->click();
    });
    window.RunCommand("codon-usage");
    window.RunCommand("polymorphism");
    // One warning over the two commands run after the handler was set.
    QCOMPARE(warnings, 1);
    // Each analysis logs its line, with the 60 example isolates, to the window's txtSystem text.
    const QString log = window.findChild<QPlainTextEdit*>("txtSystem")->toPlainText();
    QVERIFY(log.contains(QStringLiteral("GC content of dataset determined (60 isolates).")));
    QVERIFY(log.contains(QStringLiteral("Codon Usage analysis performed (60 isolates).")));
    QVERIFY(log.contains(QStringLiteral("Polymorphism frequencies calculated (60 isolates).")));
    // Nothing went to the presenter.
    QVERIFY(presenter.shown.empty());
}
