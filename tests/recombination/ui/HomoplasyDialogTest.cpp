#include "HomoplasyDialogTest.h"

#include "RecombinationWorkbench.h"
#include "core/Html.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "recombination/Homoplasy.h"
#include "recombination/ui/HomoplasyDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

const char* const kHomoplasy = "mnuAnalysisRecombinationHomoplasy";

QCheckBox* Locus(const QWidget& dialog, int i) {
    return Get<QCheckBox>(dialog, qPrintable(QStringLiteral("chkLocus_%1").arg(i)));
}

// A first pass with the given informative site counts and nothing else: enough for the dialog,
// and for a second pass over none of its loci.
Homoplasy::FirstPassResult MadeUpFirstPass(const std::vector<long>& informative) {
    Homoplasy::FirstPassResult first;
    for (std::size_t k = 0; k < informative.size(); ++k) {
        Homoplasy::LocusSites locus;
        locus.name = "loc" + std::to_string(k + 1);
        locus.informative = informative[k];
        first.loci.push_back(locus);
    }
    return first;
}

// The first pass of the data as they are, without its report section.
Homoplasy::FirstPassResult FirstPassOf(Session& s) {
    const auto thirdSites = Homoplasy::ThirdSitesNoDups(s);
    Homoplasy::FirstPassResult first;
    for (int l = 1; l <= s.ws.NumLoci; ++l)
        first.loci.push_back(Homoplasy::DataInLocus(s.ws.LocusNames(l),
                                                    thirdSites[static_cast<std::size_t>(l - 1)]));
    return first;
}

// Runs the command from the menu, past its reading-frame warning, and returns its dialog.
HomoplasyDialog* OpenFromMenu(RecombinationWorkbench& w) {
    PastCodonWarning();
    w.Trigger(kHomoplasy);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto open = w.window->findChildren<HomoplasyDialog*>();
    if (open.size() != 1)
        qFatal("%d homoplasy dialogs open", static_cast<int>(open.size()));
    return open.front();
}

// The eligible locus whose second pass takes least: the others are unchecked.
int KeepQuickestLocus(HomoplasyDialog& dialog, const Homoplasy::FirstPassResult& first) {
    int quickest = 0;
    for (int i = 1; i <= static_cast<int>(first.loci.size()); ++i) {
        const auto& locus = first.loci[static_cast<std::size_t>(i - 1)];
        const auto& best = first.loci[static_cast<std::size_t>(std::max(quickest, 1) - 1)];
        if (Homoplasy::Eligible(locus) &&
            (quickest == 0 || locus.alleles * locus.informative < best.alleles * best.informative))
            quickest = i;
    }
    for (int i = 1; i <= static_cast<int>(first.loci.size()); ++i)
        Locus(dialog, i)->setChecked(i == quickest);
    return quickest;
}

} // namespace

void HomoplasyDialogTest::init() {
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

// Checked and offered with 10 or more informative sites, unchecked and unavailable below.
void HomoplasyDialogTest::boxesOfferLociWithTenInformativeSites() {
    RecombinationWorkbench w(false);
    HomoplasyDialog dialog(w.S(), MadeUpFirstPass({9, 10, 0, 25}));
    QCOMPARE(dialog.objectName(), QStringLiteral("frmHomoplasy"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Homoplasy"));
    QVERIFY(!dialog.isModal());
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
    const bool offered[] = {false, true, false, true};
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(Locus(dialog, i)->text(), QStringLiteral("loc%1").arg(i));
        QCOMPARE(Locus(dialog, i)->isChecked(), offered[i - 1]);
        QCOMPARE(Locus(dialog, i)->isEnabled(), offered[i - 1]);
    }
    QVERIFY(dialog.findChild<QCheckBox*>("chkLocus_5") == nullptr);
    QCOMPARE(*dialog.Options().loci, (std::vector<std::string>{"loc2", "loc4"}));
    QCOMPARE(Get<QLabel>(dialog, "lblTick")->text(),
             QStringLiteral("Loci with 10 or more informative sites have been selected.  "
                            "Deselect any you don't wish to analyse."));
    QCOMPARE(Get<QLabel>(dialog, "lblInstruct")->text(),
             QString::fromLatin1(Homoplasy::kDurationNotice));
    QCOMPARE(Get<QLabel>(dialog, "lblSe")->text(),
             QStringLiteral("First select a value for the effective site number, Se, based as a "
                            "proportion of the number of sites, S.  See Help for guidance."));
    QCOMPARE(Get<QPushButton>(dialog, "cmdOK")->text(), QStringLiteral("&Proceed"));
    QCOMPARE(Get<QPushButton>(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));
}

// Box i at left 300, top 300 x i + 1700 twips; the dialog 4500 twips high, or 1000 twips below
// the last box's top when that is more.
void HomoplasyDialogTest::boxesFollowTheLayoutRule() {
    RecombinationWorkbench w(false);
    for (const int count : {1, 7, 12}) {
        HomoplasyDialog dialog(w.S(), MadeUpFirstPass(std::vector<long>(std::size_t(count), 10)));
        dialog.show();
        for (int i = 1; i <= count; ++i)
            QCOMPARE(Locus(dialog, i)->mapTo(&dialog, QPoint(0, 0)),
                     QPoint(Px(300), Px(300 * i + 1700)));
        QCOMPARE(dialog.height(), Px(std::max(4500, 300 * count + 1700 + 1000)));
        ExpectNothingClipped(dialog);
    }
}

void HomoplasyDialogTest::sliderShowsSeAsAProportion() {
    RecombinationWorkbench w(false);
    HomoplasyDialog dialog(w.S(), MadeUpFirstPass({10}));
    auto* slider = Get<QSlider>(dialog, "Slider1");
    auto* label = Get<QLabel>(dialog, "lblxS");
    QCOMPARE(slider->minimum(), 60);
    QCOMPARE(slider->maximum(), 100);
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->pageStep(), 5);
    QCOMPARE(slider->value(), 60);
    QCOMPARE(label->text(), QStringLiteral("0.60"));
    QCOMPARE(Get<QLabel>(dialog, "lblxSe")->text(), QStringLiteral("x S"));
    QCOMPARE(Get<QLabel>(dialog, "lblLowVal")->text(), QStringLiteral("0.6"));
    QCOMPARE(Get<QLabel>(dialog, "lblHighVal")->text(), QStringLiteral("1.0"));
    struct Step {
        int key;
        const char* shown;
    };
    const Step steps[] = {{Qt::Key_PageUp, "0.65"},   {Qt::Key_Right, "0.66"},
                          {Qt::Key_End, "1.00"},      {Qt::Key_Left, "0.99"},
                          {Qt::Key_PageDown, "0.94"}, {Qt::Key_Home, "0.60"}};
    for (const Step& step : steps) {
        QTest::keyClick(slider, static_cast<Qt::Key>(step.key));
        QCOMPARE(label->text(), QLatin1String(step.shown));
    }
    slider->setValue(73);
    QCOMPARE(label->text(), QStringLiteral("0.73"));
    QCOMPARE(dialog.Options().sliderValue, 73);
}

// The command runs the first pass, writes its table, and leaves the dialog open beside a main
// window that takes commands again.
void HomoplasyDialogTest::menuOpensTheDialogAfterTheFirstPass() {
    RecombinationWorkbench w;
    HomoplasyDialog* dialog = OpenFromMenu(w);
    QVERIFY(dialog->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(w.S().ws.Idle);
    QVERIFY(w.CommandsOffered());

    const Homoplasy::FirstPassResult first = FirstPassOf(w.S());
    const auto sections = Sections(w.ReportLines(), "<h3>Homoplasy Test</h3>");
    QCOMPARE(sections.size(), std::size_t(1));
    const auto& section = sections[0];
    const auto has = [&](const std::string& line) {
        return std::find(section.begin(), section.end(), line) != section.end();
    };
    QVERIFY(has("<td><b><center>Informative sites</center></b></td></tr>"));
    int offered = 0;
    for (int i = 1; i <= 7; ++i) {
        const auto& locus = first.loci[static_cast<std::size_t>(i - 1)];
        QVERIFY(has("<tr><td><center><b><i>" + HtmlEscape(locus.name) + "</i></b></center></td>"));
        QVERIFY(has("<td><center>" + PlainDecimal(locus.informative) + "</center></td></tr>"));
        QCOMPARE(Locus(*dialog, i)->text(), QString::fromStdString(locus.name));
        QCOMPARE(Locus(*dialog, i)->isChecked(), locus.informative >= 10);
        QCOMPARE(Locus(*dialog, i)->isEnabled(), locus.informative >= 10);
        offered += locus.informative >= 10 ? 1 : 0;
    }
    QVERIFY(offered > 0);
}

// Each Proceed is a second pass as a command (the main window's commands and the dialog itself
// disabled meanwhile, the dialog refusing to close); the dialog stays for the next one, and each
// pass writes what the second pass writes for the same first pass, choices and seed.
void HomoplasyDialogTest::proceedRunsSecondPassesWhileTheDialogStays() {
    RecombinationWorkbench w;
    QPointer<HomoplasyDialog> dialog = OpenFromMenu(w);
    const Homoplasy::FirstPassResult first = FirstPassOf(w.S());
    const int locus = KeepQuickestLocus(*dialog, first);
    QVERIFY(locus > 0);

    struct Seen {
        bool running = false;
        bool commandsOffered = true;
        bool dialogEnabled = true;
        bool closed = true;
    } seen;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (dialog.isNull() || !dialog->Running() || seen.running)
            return;
        seen.running = true;
        seen.commandsOffered = w.CommandsOffered();
        seen.dialogEnabled = dialog->isEnabled();
        seen.closed = dialog->close();
    });
    watch.start();
    auto* slider = Get<QSlider>(*dialog, "Slider1");
    std::vector<Homoplasy::HomoplasyOptions> chosen;
    for (const int value : {80, 100}) {
        slider->setValue(value);
        chosen.push_back(dialog->Options());
        Get<QPushButton>(*dialog, "cmdOK")->click();
        QVERIFY(!dialog.isNull());
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isEnabled());
        QVERIFY(w.S().ws.Idle);
        QVERIFY(w.CommandsOffered());
    }
    watch.stop();
    QVERIFY(seen.running);
    QVERIFY(!seen.commandsOffered);
    QVERIFY(!seen.dialogEnabled);
    QVERIFY(!seen.closed);
    QCOMPARE(w.Log().count(QStringLiteral("Homplasy Test performed.")), 2);
    QVERIFY(w.presenter.shown.empty());

    for (const auto& options : chosen)
        QVERIFY(Homoplasy::SecondPass(w.S(), first, options));
    const auto passes = Sections(w.ReportLines(), "<b>Second Pass</b>");
    QCOMPARE(passes.size(), std::size_t(4));
    QCOMPARE(passes[0], passes[2]);
    QCOMPARE(passes[1], passes[3]);
    const auto& name = first.loci[static_cast<std::size_t>(locus - 1)];
    for (int k = 0; k < 2; ++k) {
        QCOMPARE(passes[std::size_t(k)][1], "<h4><i>" + HtmlEscape(name.name) + "</i></h4>");
        const long se = Homoplasy::EffectiveSites(k == 0 ? 80 : 100, name.sites);
        QCOMPARE(passes[std::size_t(k)][2], "Value of Se assumed: " + PlainDecimal(se) + "<br>");
    }
}

// While another command runs the dialog starts nothing, and it offers Proceed again after.
void HomoplasyDialogTest::proceedWaitsWhileACommandRuns() {
    RecombinationWorkbench w(false);
    HomoplasyDialog dialog(w.S(), MadeUpFirstPass({10}));
    dialog.show();
    auto* ok = Get<QPushButton>(dialog, "cmdOK");
    w.S().ws.Idle = false;
    QTRY_VERIFY(!ok->isEnabled());
    dialog.Proceed();
    QVERIFY(w.ReportLines().empty());
    w.S().ws.Idle = true;
    QTRY_VERIFY(ok->isEnabled());
    QVERIFY(dialog.isVisible());
}

// A checked locus with fewer than 10 informative sites gets the message and is skipped.
void HomoplasyDialogTest::tooFewInformativeSitesAreRefused() {
    RecombinationWorkbench w(false);
    HomoplasyDialog dialog(w.S(), MadeUpFirstPass({9, 10}));
    dialog.show();
    Locus(dialog, 1)->setEnabled(true);
    Locus(dialog, 1)->setChecked(true);
    Locus(dialog, 2)->setChecked(false);
    Get<QPushButton>(dialog, "cmdOK")->click();
    QCOMPARE(w.presenter.shown.size(), std::size_t(1));
    QVERIFY(w.presenter.shown[0] == Messages::NotEnoughInformativeSites());
    QVERIFY(!Locus(dialog, 1)->isChecked());
    const auto passes = Sections(w.ReportLines(), "<b>Second Pass</b>");
    QCOMPARE(passes.size(), std::size_t(1));
    QCOMPARE(passes[0].size(), std::size_t(2));
    QCOMPARE(passes[0][1], std::string("<hr>"));
    QVERIFY(dialog.isVisible());
}

// Another isolate selection made while the dialog is open closes it with a word of why, once
// the selection dialog has closed; a change found only at Proceed closes it before any pass.
void HomoplasyDialogTest::closesWhenTheDataChange() {
    RecombinationWorkbench w;
    QPointer<HomoplasyDialog> dialog = OpenFromMenu(w);
    WhenModalOpens("frmStrain", [](QWidget* selection) {
        Get<QListWidget>(*selection, "chkStrain")->item(0)->setCheckState(Qt::Unchecked);
        Get<QPushButton>(*selection, "cmdOK")->click();
    });
    w.Trigger("mnuOptionsStrain");
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(w.presenter.shown.size(), std::size_t(1));
    QVERIFY(w.presenter.shown[0] == HomoplasyDialog::DataChangedMessage());

    dialog = OpenFromMenu(w);
    const std::size_t lines = w.ReportLines().size();
    w.S().ws.ReadingFrame(2) = w.S().ws.ReadingFrame(2) == 1 ? 2 : 1;
    Get<QPushButton>(*dialog, "cmdOK")->click();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(w.presenter.shown.size(), std::size_t(2));
    QVERIFY(w.presenter.shown[1] == HomoplasyDialog::DataChangedMessage());
    QCOMPARE(w.ReportLines().size(), lines);
}

// Commands and dialogs that leave the data as they were leave the dialog open.
void HomoplasyDialogTest::staysWhenTheDataStayTheSame() {
    RecombinationWorkbench w;
    QPointer<HomoplasyDialog> dialog = OpenFromMenu(w);
    w.Trigger("mnuAnalysisAlleleFreq");
    WhenModalOpens("frmStrain",
                   [](QWidget* selection) { Get<QPushButton>(*selection, "cmdOK")->click(); });
    w.Trigger("mnuOptionsStrain");
    QTest::qWait(600);
    QVERIFY(!dialog.isNull());
    QVERIFY(dialog->isVisible());
    QVERIFY(w.presenter.shown.empty());
}

// Cancel discards the dialog. Starting the command again while one is open runs a new first pass
// and puts a new dialog in its place, with the slider where it was.
void HomoplasyDialogTest::cancelDiscardsAndARerunReplaces() {
    RecombinationWorkbench w;
    QPointer<HomoplasyDialog> dialog = OpenFromMenu(w);
    Get<QPushButton>(*dialog, "cmdCancel")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());

    dialog = OpenFromMenu(w);
    Get<QSlider>(*dialog, "Slider1")->setValue(85);
    QPointer<HomoplasyDialog> second = OpenFromMenu(w);
    QVERIFY(dialog.isNull());
    QVERIFY(second->isVisible());
    QCOMPARE(second->SliderValue(), 85);
    QCOMPARE(Sections(w.ReportLines(), "<h3>Homoplasy Test</h3>").size(), std::size_t(3));
}
