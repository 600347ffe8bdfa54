#include "WorkerRaceTest.h"

#include "ProgramFixture.h"
#include "UiTestSupport.h"
#include "input/ui/LoadSequencesDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <functional>
#include <string>

namespace {

const char* const kLoci[] = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};

// Opens File > Load > Allele Sequences, lets fill choose what to load and press a Load button;
// true when the dialog closed by itself, as it does after a load that succeeded.
bool LoadThroughTheDialog(Program& p, const std::function<void(LoadSequencesDialog&)>& fill) {
    bool closed = false;
    WhenModalOpens("frmLoadSeq", [&](QWidget* dialog) {
        fill(*static_cast<LoadSequencesDialog*>(dialog));
        closed = !dialog->isVisible();
        if (!closed)
            static_cast<QDialog*>(dialog)->reject();
    });
    p.Action("mnuFileLoadSequences")->trigger();
    return closed;
}

} // namespace

void WorkerRaceTest::init() {
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

// Both kinds of sequence load, after the profiles, and both again over what they loaded: each
// clears its loaded flag and posts the menus' enabling before it reads the files, and sets the
// flag and posts it again afterwards; in the second round the status bar also names the loaded
// single-locus file while the load replaces it.
void WorkerRaceTest::sequenceLoadsReachTheMenusAndTheStatusBar() {
    Program p;
    QVERIFY(p.window->Launch());
    p.window->show();
    p.LoadExample();
    QVERIFY(!p.Action("mnuAnalysisRecombinationSawyers")->isEnabled());

    for (int round = 1; round <= 2; ++round) {
        QVERIFY(LoadThroughTheDialog(p, [](LoadSequencesDialog& d) {
            auto* loci = d.findChild<QListWidget*>("lstLoci");
            for (int row = 0; row < 7; ++row) {
                loci->setCurrentRow(row);
                d.BrowseMulti(
                    QString::fromStdString(ExampleFile(std::string(kLoci[row]) + ".fas")));
            }
            d.findChild<QPushButton*>("cmdLoad2")->click();
        }));
        QVERIFY(p.Ws().SequencesLoaded);
        QCOMPARE(int(p.Ws().MaxNumSeqs), 200);
        QVERIFY(p.Action("mnuAnalysisRecombinationSawyers")->isEnabled());
        QCOMPARE(p.Action("mnuConvertMEGA")->isEnabled(), round == 2);

        QVERIFY(LoadThroughTheDialog(p, [](LoadSequencesDialog& d) {
            d.findChild<QRadioButton*>("optAnalysis_1")->click();
            d.findChild<QLineEdit*>("txtLocusName")->setText(QStringLiteral("gdh"));
            d.BrowseSingle(QString::fromStdString(ExampleFile("gdh.fas")));
            d.findChild<QPushButton*>("cmdLoad1")->click();
        }));
        QVERIFY(p.Ws().SingleLocusLoaded);
        QVERIFY(p.Action("mnuConvertMEGA")->isEnabled());
        QCOMPARE(p.window->findChild<QLabel*>("lblData")->text(),
                 QStringLiteral("Neisseria meningitidis  |  60/60 isolates selected  |  "
                                "multi-locus sequences  |  single-locus sequences (gdh)"));
    }
    QVERIFY(p.presenter.shown.empty());
}
