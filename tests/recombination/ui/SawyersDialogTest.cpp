#include "SawyersDialogTest.h"

#include "RecombinationWorkbench.h"
#include "ReportProbe.h"
#include "core/Messages.h"
#include "core/Reproduce.h"
#include "core/Session.h"
#include "core/ui/ReportView.h"
#include "recombination/Sawyers.h"
#include "recombination/ui/LocusBoxColumn.h"
#include "recombination/ui/SawyersDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

namespace {

const char* const kSawyers = "mnuAnalysisRecombinationSawyers";

// The species' loci replaced by count made-up names (the dialog shows whatever the species has).
void UseLoci(Session& s, int count) {
    s.ws.NumLoci = static_cast<int16_t>(count);
    s.ws.LocusNames.Resize(count);
    for (int l = 1; l <= count; ++l)
        s.ws.LocusNames(l) = "loc" + std::to_string(l);
}

QCheckBox* Locus(const QWidget& dialog, int i) {
    return Get<QCheckBox>(dialog, qPrintable(QStringLiteral("chkLocus_%1").arg(i)));
}

int CheckedTrials(const QWidget& dialog) {
    for (int k = 0; k < 3; ++k)
        if (Get<QRadioButton>(dialog, qPrintable(QStringLiteral("optTrials_%1").arg(k)))
                ->isChecked())
            return k;
    return -1;
}

} // namespace

void SawyersDialogTest::init() {
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

void SawyersDialogTest::controlsStartAsTheTestBegins() {
    RecombinationWorkbench w;
    SawyersDialog dialog(w.S(), SawyersChoices{});
    QCOMPARE(dialog.objectName(), QStringLiteral("frmSawyers"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sawyer's Test"));
    const char* const loci[] = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
    for (int i = 1; i <= 7; ++i) {
        QCOMPARE(Locus(dialog, i)->text(), QLatin1String(loci[i - 1]));
        QVERIFY(Locus(dialog, i)->isChecked());
    }
    QVERIFY(dialog.findChild<QCheckBox*>("chkLocus_8") == nullptr);
    const char* const trials[] = {"&1,000", "&5,000", "1&0,000"};
    for (int k = 0; k < 3; ++k)
        QCOMPARE(
            Get<QRadioButton>(dialog, qPrintable(QStringLiteral("optTrials_%1").arg(k)))->text(),
            QLatin1String(trials[k]));
    QCOMPARE(CheckedTrials(dialog), 2);
    QCOMPARE(Get<QCheckBox>(dialog, "ChkFrag_0")->text(), QStringLiteral("Con&densed"));
    QCOMPARE(Get<QCheckBox>(dialog, "ChkFrag_1")->text(), QStringLiteral("&Uncondensed"));
    QVERIFY(Get<QCheckBox>(dialog, "ChkFrag_0")->isChecked());
    QVERIFY(Get<QCheckBox>(dialog, "ChkFrag_1")->isChecked());
    QCOMPARE(Get<QLabel>(dialog, "lblSelect")->text(),
             QStringLiteral("Select loci and number of trials"));
    QCOMPARE(Get<QLabel>(dialog, "lblInstructions")->text(),
             QStringLiteral("The Sawyer's Test is computationally intensive and may take a long "
                            "time (depending on the number of trials run).  You may, therefore, "
                            "not wish to perform it on all loci in one go."));
    QCOMPARE(Get<QPushButton>(dialog, "cmdOK")->text(), QStringLiteral("&Proceed"));
    QCOMPARE(Get<QPushButton>(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    const Sawyers::SawyersOptions options = dialog.Options();
    QCOMPARE(options.trials, 10000);
    QVERIFY(options.condensed && options.uncondensed);
    QCOMPARE(*options.loci,
             (std::vector<std::string>{"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"}));
}

// Box i at left 300, top 300 x i + 900 twips; the dialog 4500 twips high, or 1000 twips below the
// last box's top when that is more.
void SawyersDialogTest::locusBoxesFollowTheLayoutRule() {
    RecombinationWorkbench w(false);
    for (const int count : {1, 7, 12, 16}) {
        UseLoci(w.S(), count);
        SawyersDialog dialog(w.S(), SawyersChoices{});
        dialog.show();
        for (int i = 1; i <= count; ++i)
            QCOMPARE(Locus(dialog, i)->mapTo(&dialog, QPoint(0, 0)),
                     QPoint(Px(300), Px(300 * i + 900)));
        QCOMPARE(dialog.height(), Px(std::max(4500, 300 * count + 900 + 1000)));
        QCOMPARE(dialog.findChild<QScrollArea*>("fraLoci")->verticalScrollBar()->maximum(), 0);
        ExpectNothingClipped(dialog);
    }
}

// A list longer than the screen scrolls inside a dialog that the screen holds.
void SawyersDialogTest::longLocusListsScroll() {
    RecombinationWorkbench w(false);
    UseLoci(w.S(), 150);
    SawyersDialog dialog(w.S(), SawyersChoices{});
    dialog.show();
    QVERIFY(dialog.height() < Px(300 * 150 + 1900));
    QVERIFY(dialog.frameGeometry().height() <= dialog.screen()->availableGeometry().height());
    auto* list = dialog.findChild<QScrollArea*>("fraLoci");
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    QCheckBox* last = Locus(dialog, 150);
    list->ensureWidgetVisible(last);
    const QRect shown(last->mapTo(list->viewport(), QPoint(0, 0)), last->size());
    QVERIFY(list->viewport()->rect().contains(shown));
    ExpectNothingClipped(dialog);
    // Scrolling moves the boxes, not their order or their spacing.
    QCOMPARE(Locus(dialog, 150)->y() - Locus(dialog, 149)->y(), Px(300 * 150) - Px(300 * 149));
}

// Proceed keeps the choices for the next opening; Cancel discards the dialog, so the opening
// after it starts from the initial choices again.
void SawyersDialogTest::choicesLastWhileTheProgramRuns() {
    RecombinationWorkbench w;
    PastCodonWarning("frmSawyers", [](QWidget* dialog) {
        for (int i = 2; i <= 7; ++i)
            Locus(*dialog, i)->setChecked(false);
        Get<QRadioButton>(*dialog, "optTrials_0")->setChecked(true);
        Get<QCheckBox>(*dialog, "ChkFrag_1")->setChecked(false);
        Get<QPushButton>(*dialog, "cmdOK")->click();
    });
    w.Trigger(kSawyers);
    QVERIFY(w.ReportHas("<h4>60/60 strains selected (1000 trials).</h4>"));

    bool kept = false;
    PastCodonWarning("frmSawyers", [&](QWidget* dialog) {
        kept = Locus(*dialog, 1)->isChecked() && CheckedTrials(*dialog) == 0 &&
               Get<QCheckBox>(*dialog, "ChkFrag_0")->isChecked() &&
               !Get<QCheckBox>(*dialog, "ChkFrag_1")->isChecked();
        for (int i = 2; i <= 7; ++i)
            kept = kept && !Locus(*dialog, i)->isChecked();
        Get<QPushButton>(*dialog, "cmdCancel")->click();
    });
    const std::size_t lines = w.ReportLines().size();
    w.Trigger(kSawyers);
    QVERIFY(kept);
    QCOMPARE(w.ReportLines().size(), lines);

    bool fresh = false;
    PastCodonWarning("frmSawyers", [&](QWidget* dialog) {
        fresh = static_cast<SawyersDialog*>(dialog)->Choices() == SawyersChoices{};
        Get<QPushButton>(*dialog, "cmdCancel")->click();
    });
    w.Trigger(kSawyers);
    QVERIFY(fresh);
    QVERIFY(w.S().ws.Idle);
    QVERIFY(w.CommandsOffered());
}

// Without a locus or a fragment kind Proceed says what to tick and the dialog stays open, keeping
// its choices; nothing is written.
void SawyersDialogTest::nothingTickedIsToldAndKeepsTheDialogOpen() {
    RecombinationWorkbench w(false);
    SawyersDialog dialog(w.S(), SawyersChoices{});
    dialog.show();
    Get<QCheckBox>(dialog, "ChkFrag_0")->setChecked(false);
    Get<QCheckBox>(dialog, "ChkFrag_1")->setChecked(false);
    Get<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(w.presenter.shown, std::vector<MessageBox>{Messages::NothingTickedForSawyers(false)});
    QVERIFY(dialog.isVisible());
    Get<QCheckBox>(dialog, "ChkFrag_0")->setChecked(true);
    for (int i = 1; i <= 7; ++i)
        Locus(dialog, i)->setChecked(false);
    Get<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(w.presenter.shown.back(), Messages::NothingTickedForSawyers(true));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(w.ReportLines().empty());
}

// With no isolate selected the test stops with the shell's message before its dialog.
void SawyersDialogTest::checksComeBeforeTheDialog() {
    RecombinationWorkbench w;
    w.S().ws.StrainSelected.Fill(false);
    w.Trigger(kSawyers);
    QCOMPARE(w.presenter.shown.size(), std::size_t(1));
    QVERIFY(w.presenter.shown[0] == Messages::NoStrainsSelected());
    QVERIFY(w.ReportLines().empty());
    QVERIFY(w.S().ws.Idle);
}

// Proceed checks the choices against the data: a locus the species no longer has is named and
// the dialog stays open.
void SawyersDialogTest::unknownLocusKeepsTheDialogOpen() {
    RecombinationWorkbench w(false);
    SawyersDialog dialog(w.S(), SawyersChoices{});
    dialog.show();
    w.S().ws.LocusNames(3) = "other";
    Get<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(w.presenter.shown.size(), std::size_t(1));
    QVERIFY(w.presenter.shown[0] == Messages::UnknownLocus("aroE"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// The menu runs the test with the dialog's choices: the section is the one the test writes for
// the same choices and seed, and the commands are disabled while the dialog is open.
void SawyersDialogTest::menuRunsTheChosenTest() {
    RecombinationWorkbench w;
    bool offeredWhileOpen = true;
    bool idleWhileOpen = true;
    Sawyers::SawyersOptions chosen;
    PastCodonWarning("frmSawyers", [&](QWidget* dialog) {
        offeredWhileOpen = w.CommandsOffered();
        idleWhileOpen = w.S().ws.Idle;
        for (const int i : {1, 3, 4, 6, 7})
            Locus(*dialog, i)->setChecked(false);
        Get<QRadioButton>(*dialog, "optTrials_0")->setChecked(true);
        chosen = static_cast<SawyersDialog*>(dialog)->Options();
        Get<QPushButton>(*dialog, "cmdOK")->click();
    });
    w.Trigger(kSawyers);
    QVERIFY(!offeredWhileOpen);
    QVERIFY(!idleWhileOpen);
    QVERIFY(w.S().ws.Idle);
    QVERIFY(w.CommandsOffered());
    QVERIFY(w.presenter.shown.empty());
    QVERIFY(w.Log().contains(QStringLiteral("Sawyer's Test performed (60 isolates).")));
    QCOMPARE(*chosen.loci, (std::vector<std::string>{"adk", "gdh"}));
    QCOMPARE(chosen.trials, 1000);

    // The menu's run says under its heading how to get it again, with the settings the dialog
    // chose and the seed the clock gave.
    const auto menuRun = w.ReportLines();
    QVERIFY(menuRun.size() > 2);
    QVERIFY(menuRun[1].find("<h3>Sawyer's Test</h3>") != std::string::npos);
    const std::string& note = menuRun[2];
    QVERIFY(note.rfind(Reproduce::kNoteStart, 0) == 0);
    for (const char* part : {"<code>tavrin-batch --species ", " --sequences /", " --frames ",
                             " --seed ", " --run 'sawyers:", "trials=1000", "loci=adk;gdh"})
        QVERIFY2(note.find(part) != std::string::npos, part);

    QVERIFY(Sawyers::PerformSawyersTest(w.S(), chosen));
    const auto sections = Sections(w.ReportLines(), "<h3>Sawyer's Test</h3>");
    QCOMPARE(sections.size(), std::size_t(2));
    QCOMPARE(sections[0], sections[1]);
    const std::vector<std::string>& section = sections[0];
    QCOMPARE(section[1], std::string("<h4>60/60 strains selected (1000 trials).</h4>"));
    const auto has = [&](const std::string& line) {
        return std::find(section.begin(), section.end(), line) != section.end();
    };
    QVERIFY(has("<tr><td><b><center><i>adk</i></center></b></td>"));
    QVERIFY(has("<tr><td><b><center><i>gdh</i></center></b></td>"));
    QVERIFY(!has("<tr><td><b><center><i>abcZ</i></center></b></td>"));
    QVERIFY(has("<h4><i>gdh</i> largest uncondensed fragments</h4>"));
}

// The table of every locus is written a row at a time and shown as it grows: in the view it stays
// one table, a row for each locus under the heading row, nine cells a row (cells shown in pieces
// once went outside the table, a centred list under it).
void SawyersDialogTest::sevenLociShowAsOneTable() {
    RecombinationWorkbench w;
    w.window->show();
    PastCodonWarning("frmSawyers", [](QWidget* dialog) {
        Get<QRadioButton>(*dialog, "optTrials_0")->setChecked(true);
        Get<QPushButton>(*dialog, "cmdOK")->click();
    });
    w.Trigger(kSawyers);
    QVERIFY(w.Log().contains(QStringLiteral("Sawyer's Test performed (60 isolates).")));
    auto* view = w.window->findChild<ReportView*>(QStringLiteral("WebOutput"));
    QVERIFY(view != nullptr);
    QVERIFY(ReportProbe::WaitComplete(*view));
    const QVariant shape = ReportProbe::Evaluate(
        view->Page(),
        QStringLiteral("(() => { const t = document.querySelectorAll('#tavrin-report table');"
                       " const rows = Array.from(t[0].rows);"
                       " return [t.length, rows.length,"
                       " rows.every((r) => r.cells.length === 9)].join(' '); })()"));
    // The loci's table, the silent sites' table and two fragment tables a locus.
    QCOMPARE(shape.toString(), QStringLiteral("16 8 true"));
}
