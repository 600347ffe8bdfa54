/*
 * Exercises the UPGMA dialog and the Analysis menu commands that use the loaded isolates. Each
 * test builds a Workbench, which launches a MainWindow and loads the small example table with or
 * without an ST column. The test then answers any modal window through WhenModalOpens and checks
 * the report, the system log and the temporary files. init clears the stored Qt settings before
 * every test, so one test's choices cannot reach the next.
 */
#include "UpgmaDialogTest.h"

#include "TestData.h"
#include "UiTestSupport.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "lineage/ui/UpgmaDialog.h"
#include "workbench/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

struct Workbench {
    ProgramFolders folders;
    RecordingPresenter presenter;
    std::unique_ptr<MainWindow> window;

    explicit Workbench(bool includeST) {
        MainWindow::Options options;
        options.appPath = folders.app.Path();
        options.tempPath = folders.temp.Path();
        options.presenter = &presenter;
        options.exit = [](int status) { QFAIL(qPrintable(QStringLiteral("exit %1").arg(status))); };
        window = std::make_unique<MainWindow>(options);
        if (!window->Launch())
            qFatal("the workbench did not start");
        Session& s = window->GetSession();
        ProfileGrid grid(500, ProfileGrid::HeadingsFor(s.ws, includeST));
        // The two example files differ in whether they carry an ST column, matching includeST.
        const char* file = includeST ? "isolates_small.txt" : "isolates_small_nost.txt";
        if (!grid.LoadFile(ExampleFile(file), s.ui) ||
            !LoadProfiles::Confirm(grid, s.ws, includeST, s.ui))
            qFatal("the example did not load");
        window->MenuEnable();
    }
    Session& S() { return window->GetSession(); }
    // The HTML report written into the temporary folder.
    std::string Report() const { return folders.temp.File("~vextout.htm"); }
    void Trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }
};

template <typename W> W* Get(const QWidget& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(name);
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// Ends every line with a newline, so a substring search can span line breaks.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

} // namespace

void UpgmaDialogTest::init() {
    // Qt Test calls init before each test function. Clearing the settings stored under this
    // organisation and application name removes any remembered dialog choices.
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

void UpgmaDialogTest::boxesStartAfreshFromTheTable() {
    for (const bool includeST : {true, false}) {
        Workbench w(includeST);
        UpgmaDialog dialog(w.S().ws);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmUPGMA"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("UPGMA"));
        auto* st = Get<QCheckBox>(dialog, "chkST");
        auto* profiles = Get<QCheckBox>(dialog, "chkProfiles");
        QCOMPARE(st->text(), QStringLiteral("Include &STs"));
        QCOMPARE(profiles->text(), QStringLiteral("Include &Profiles"));
        QCOMPARE(st->isChecked(), includeST);
        // Without an ST column, the ST box starts unchecked and disabled.
        QCOMPARE(st->isEnabled(), includeST);
        QVERIFY(profiles->isChecked());
        // Without STs in the table the labels never carry one, whatever the box says.
        st->setChecked(true);
        profiles->setChecked(false);
        // Even after the box is checked, Options() keeps includeST false when the table has no
        // STs.
        QCOMPARE(dialog.Options().includeST, includeST);
        QVERIFY(!dialog.Options().includeProfiles);
    }
}

void UpgmaDialogTest::menuDrawsTheTreeWithTheChosenLabels() {
    Workbench w(true);
    bool idleWhileOpen = true;
    WhenModalOpens("frmUPGMA", [&](QWidget* dialog) {
        idleWhileOpen = w.S().ws.Idle;
        Get<QCheckBox>(*dialog, "chkProfiles")->setChecked(false);
        Get<QPushButton>(*dialog, "cmdOK")->click();
    });
    w.Trigger("mnuAnalysisUPGMA");
    QVERIFY(!idleWhileOpen);
    QVERIFY(w.S().ws.Idle);
    const std::string report = Joined(FileLines(w.Report()));
    QVERIFY(report.find("<h3>UPGMA Tree</h3>") != std::string::npos);
    QVERIFY(report.find(".svg\">") != std::string::npos);
    QVERIFY(report.find("Newick file of this tree") != std::string::npos);
    const QString log = w.window->findChild<QPlainTextEdit*>("txtSystem")->toPlainText();
    // The example table holds 60 isolates, and the log reports that count.
    QVERIFY(log.contains(QStringLiteral("UPGMA cluster analysis performed (60 isolates).")));
    // The labels carry STs but no profiles: find one in the picture.
    bool sawSt = false;
    for (const auto& entry : std::filesystem::directory_iterator(w.folders.temp.Path()))
        if (entry.path().extension() == ".svg") {
            const std::string svg = Joined(FileLines(entry.path().string()));
            sawSt = svg.find(" ST-") != std::string::npos;
            // With profiles switched off, no label carries the " (" that opens a profile.
            QVERIFY(svg.find(" (") == std::string::npos);
        }
    QVERIFY(sawSt);
}

void UpgmaDialogTest::cancelRunsNothing() {
    Workbench w(true);
    WhenModalOpens("frmUPGMA",
                   [&](QWidget* dialog) { Get<QPushButton>(*dialog, "cmdCancel")->click(); });
    w.Trigger("mnuAnalysisUPGMA");
    QVERIFY(!std::filesystem::exists(w.Report()));
    QVERIFY(w.S().ws.Idle);
}

void UpgmaDialogTest::distanceMatrixOpensInTheViewer() {
    Workbench w(true);
    QString caption;
    QString text;
    WhenModalOpens("frmViewer", [&](QWidget* viewer) {
        caption = viewer->windowTitle();
        text = viewer->findChild<QPlainTextEdit*>("rtbFileViewer")->toPlainText();
        viewer->close();
    });
    w.Trigger("mnuAnalysisSplits");
    QCOMPARE(caption, QStringLiteral("NEXUS Format"));
    QVERIFY(text.startsWith(QStringLiteral("#NEXUS\n")));
    // The viewer shows the NEXUS distance matrix for all 60 isolates.
    QVERIFY(text.contains(QStringLiteral("   DIMENSIONS ntax=60;")));
    // The file stays for the next run to overwrite.
    QVERIFY(w.folders.temp.Exists("~vext.tmp"));
}

void UpgmaDialogTest::indexOfAssociationNeedsThreeIsolates() {
    Workbench w(true);
    // With only two isolates selected, the index of association is refused with a message.
    // Selecting all of them again lets it run.
    w.S().ws.StrainSelected.Fill(false);
    w.S().ws.StrainSelected(1) = true;
    w.S().ws.StrainSelected(2) = true;
    w.Trigger("mnuAnalysisIa");
    QCOMPARE(w.presenter.shown.size(), std::size_t(1));
    QVERIFY(w.presenter.shown[0] == Messages::TooFewStrainsForIndexOfAssociation());
    w.S().ws.StrainSelected.Fill(true);
    w.Trigger("mnuAnalysisIa");
    const std::string report = Joined(FileLines(w.Report()));
    QVERIFY(report.find("<h3>Index of Association</h3>") != std::string::npos);
}
