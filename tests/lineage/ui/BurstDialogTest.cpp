/*
 * Exercises the BURST settings dialog and the menu command that runs it. Dialog-only tests build
 * BurstDialog from BurstOptions and a locus count. They then drive its scroll bar, colour buttons,
 * style boxes and check boxes by object name and compare Options() with the expected settings. The
 * Workbench fixture launches a MainWindow with 1500 loaded profiles, so the menu tests can answer
 * the modal dialog through WhenModalOpens and then inspect the INI file, the report and the
 * temporary files.
 */
#include "BurstDialogTest.h"

#include "UiTestSupport.h"
#include "core/IniFile.h"
#include "core/Session.h"
#include "core/TextLines.h"
#include "core/ui/NumberScrollBar.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"
#include "lineage/BURST.h"
#include "lineage/ui/BurstDialog.h"
#include "workbench/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

namespace {

// Looks up a child widget by object name and type. A missing control ends the run through qFatal,
// so callers never get null.
template <typename W> W* Get(const QWidget& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(name);
    if (widget == nullptr)
        qFatal("no control %s", name);
    return widget;
}

// The colour buttons are named cmdColour0 upwards. The tests use 0 for the SLV link, 1 for the DLV
// link, 3 for the DLV ST and 4 for the SAT ST.
QPushButton* ColourButton(const QWidget& dialog, int index) {
    return Get<QPushButton>(dialog, qPrintable(QStringLiteral("cmdColour%1").arg(index)));
}

// Settings different from the defaults in every field.
BURST::BurstOptions Stored() {
    BURST::BurstOptions o;
    o.slvLink = Gdi::MakeRgb(1, 2, 3);
    o.dlvLink = Gdi::MakeRgb(4, 5, 6);
    o.slvSt = Gdi::MakeRgb(7, 8, 9);
    o.dlvSt = Gdi::MakeRgb(10, 11, 12);
    o.satSt = Gdi::MakeRgb(13, 14, 15);
    o.slvStyle = 0;
    o.dlvStyle = 4;
    o.displaySlv = false;
    o.displayDlv = false;
    return o;
}

// The colour a button shows, read from the middle of its icon.
QColor Shown(const QPushButton& button) {
    // The colour is read from the icon's pixel (4, 4), assuming the icon is filled with one
    // colour.
    return button.icon().pixmap(button.iconSize()).toImage().pixelColor(4, 4);
}

// The main window with real profiles (the first 1500 STs of Neisseria, seven loci) and both
// libraries beside the program.
struct Workbench {
    ProgramFolders folders;
    RecordingPresenter presenter;
    std::unique_ptr<MainWindow> window;

    Workbench() {
        // The two built libraries are linked into the temporary app folder that is passed below as
        // appPath.
        for (const char* name : {"libfounderlib.so", "libdiagramlib.so"})
            std::filesystem::create_symlink(std::string(TAVRIN_BIN_DIR) + "/" + name,
                                            folders.app.File(name));
        MainWindow::Options options;
        options.appPath = folders.app.Path();
        options.tempPath = folders.temp.Path();
        options.presenter = &presenter;
        // An attempt by the window to exit fails the current test instead of ending the process.
        options.exit = [](int status) { QFAIL(qPrintable(QStringLiteral("exit %1").arg(status))); };
        window = std::make_unique<MainWindow>(options);
        if (!window->Launch())
            qFatal("the workbench did not start");
        Session& s = window->GetSession();
        s.species.EnsureLoaded();
        // 1500 rows with headings that include an ST column, matching the includeST flag passed to
        // Confirm.
        ProfileGrid grid(1500, ProfileGrid::HeadingsFor(s.ws, true));
        if (!grid.LoadFile(std::string(TAVRIN_SOURCE_DIR) +
                               "/tests/data/lineage/neisseria_first1500.txt",
                           s.ui) ||
            !LoadProfiles::Confirm(grid, s.ws, true, s.ui))
            qFatal("the example did not load");
    }
    Session& session() { return window->GetSession(); }
    std::string Ini(const char* key) {
        return IniFile::IniGetValue(session().ws.IniPath, "BURST", key, "<none>");
    }
};

} // namespace

void BurstDialogTest::opensWithTheStoredSettingsAndTheStartingGroupDefinition() {
    BurstDialog dialog(Stored(), 7);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmBURST"));
    auto* bar = Get<NumberScrollBar>(dialog, "VScroll");
    auto* label = Get<QLabel>(dialog, "lblGroupDef");
    // The bar's values are negated, so its range of -6 to -3 shows numbers 3 to 6. With 7 loci the
    // dialog starts at 5.
    QCOMPARE(bar->minimum(), -6);
    QCOMPARE(bar->maximum(), -3);
    QCOMPARE(bar->Number(), 5);
    QCOMPARE(label->text(), QStringLiteral("5"));
    bar->SetNumber(4);
    QCOMPARE(label->text(), QStringLiteral("4"));
    // The upper arrow (a vertical bar's sub-line control) raises the number, as the bar's top end
    // is its highest value; the lower one lowers it.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(label->text(), QStringLiteral("5"));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(label->text(), QStringLiteral("3"));

    QCOMPARE(Shown(*ColourButton(dialog, 0)), QColor(1, 2, 3));
    QCOMPARE(Shown(*ColourButton(dialog, 4)), QColor(13, 14, 15));
    QCOMPARE(Get<QComboBox>(dialog, "cmbLineStyleSLV")->currentIndex(), 0);
    QCOMPARE(Get<QComboBox>(dialog, "cmbLineStyleDLV")->currentIndex(), 4);
    QVERIFY(!Get<QCheckBox>(dialog, "chkSLV")->isChecked());
    QVERIFY(!Get<QCheckBox>(dialog, "chkDLV")->isChecked());
    QCOMPARE(Get<QCheckBox>(dialog, "chkSLV")->text(), QStringLiteral("Display &SLV connections"));
    QCOMPARE(Get<QCheckBox>(dialog, "chkDLV")->text(),
             QStringLiteral("Display &DLV connections of SATs and DLVs"));

    BURST::BurstOptions expected = Stored();
    expected.groupDefinition = 3;
    // Options() takes the group definition from the bar (3 after the steps above), not from the
    // stored settings.
    QVERIFY(dialog.Options() == expected);
}

void BurstDialogTest::groupDefinitionRangeFollowsTheLoci() {
    const struct {
        int loci, lowest, highest, start;
    } cases[] = {{4, 2, 3, 2}, {5, 3, 4, 3}, {10, 3, 9, 8}};
    for (const auto& c : cases) {
        BurstDialog dialog(BURST::BurstOptions{}, c.loci);
        auto* bar = Get<NumberScrollBar>(dialog, "VScroll");
        QCOMPARE(bar->minimum(), -c.highest);
        QCOMPARE(bar->maximum(), -c.lowest);
        QCOMPARE(bar->Number(), c.start);
        QCOMPARE(Get<QLabel>(dialog, "lblGroupDef")->text(), QString::number(c.start));
    }
}

void BurstDialogTest::restoreDefaultsKeepsTheGroupDefinition() {
    BurstDialog dialog(Stored(), 7);
    Get<NumberScrollBar>(dialog, "VScroll")->SetNumber(3);
    // Defaults replaces every setting except the group definition the user chose.
    Get<QPushButton>(dialog, "cmdDefaults")->click();
    BURST::BurstOptions expected;
    expected.groupDefinition = 3;
    QVERIFY(dialog.Options() == expected);
    QCOMPARE(Shown(*ColourButton(dialog, 1)), QColor(0, 0, 200));
    QCOMPARE(Shown(*ColourButton(dialog, 4)), QColor(0, 200, 0));
    QCOMPARE(Get<QComboBox>(dialog, "cmbLineStyleSLV")->currentIndex(), 2);
    QVERIFY(Get<QCheckBox>(dialog, "chkDLV")->isChecked());
    QCOMPARE(Get<QLabel>(dialog, "lblGroupDef")->text(), QStringLiteral("3"));
}

void BurstDialogTest::colourButtonsTakeTheChosenColour() {
    BurstDialog dialog(BURST::BurstOptions{}, 7);
    QColor offered;
    std::optional<QColor> answer = QColor(10, 20, 30);
    // The injected chooser replaces the colour dialog. It receives the button's current colour,
    // and an empty answer means the choice was cancelled.
    dialog.SetColourChooser([&](QColor current, QWidget*) {
        offered = current;
        return answer;
    });
    ColourButton(dialog, 3)->click();
    QCOMPARE(offered, QColor(0, 0, 200));
    QCOMPARE(dialog.Options().dlvSt, Gdi::MakeRgb(10, 20, 30));
    QCOMPARE(Shown(*ColourButton(dialog, 3)), QColor(10, 20, 30));
    // A cancelled choice keeps the colour.
    answer.reset();
    ColourButton(dialog, 3)->click();
    QCOMPARE(dialog.Options().dlvSt, Gdi::MakeRgb(10, 20, 30));
    // Other settings keep their defaults, for example the SLV link colour of 200, 0, 0.
    QCOMPARE(dialog.Options().slvLink, Gdi::MakeRgb(200, 0, 0));
}

void BurstDialogTest::lineStylesAreDrawnSamples() {
    BurstDialog dialog(BURST::BurstOptions{}, 7);
    for (const char* name : {"cmbLineStyleSLV", "cmbLineStyleDLV"}) {
        auto* box = Get<QComboBox>(dialog, name);
        QCOMPARE(box->count(), 5);
        // Each box offers five drawn samples, and the tooltip names the style.
        QCOMPARE(box->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("dotted"));
        QVERIFY(!box->itemIcon(0).isNull());
    }
    Get<QComboBox>(dialog, "cmbLineStyleDLV")->setCurrentIndex(3);
    // The style is the selected index itself.
    QCOMPARE(dialog.Options().dlvStyle, 3);
}

void BurstDialogTest::menuRunsTheAnalysisAndStoresTheSettings() {
    Workbench w;
    QVERIFY(w.window->ActionFor("burst")->isEnabled());
    bool idleWhileOpen = true;
    WhenModalOpens("frmBURST", [&](QWidget* dialog) {
        // The workspace is marked busy while the dialog is open and idle again afterwards.
        idleWhileOpen = w.session().ws.Idle;
        Get<NumberScrollBar>(*dialog, "VScroll")->SetNumber(6);
        Get<QCheckBox>(*dialog, "chkDLV")->setChecked(false);
        Get<QPushButton>(*dialog, "cmdOK")->click();
    });
    w.window->RunCommand("burst");
    QVERIFY(!idleWhileOpen);
    QVERIFY(w.session().ws.Idle);
    // Nothing was shown through the presenter, so the run produced no message.
    QVERIFY(w.presenter.shown.empty());
    QCOMPARE(w.Ini("DisplayDLV"), std::string("0"));
    // The untouched SLV link colour is stored as well as the changed DLV flag, which shows the
    // settings are written on OK.
    QCOMPARE(w.Ini("SLVLink"), std::string("200"));
    std::string report;
    QVERIFY(ReadWholeFile(w.session().report.Path(), report));
    QVERIFY(report.find("<h3>BURST analysis</h3>") != std::string::npos);
    QVERIFY(report.find("<h4>1500/1500 strains selected </h4>") != std::string::npos);
    // Group definition 6 of 7 loci offers the expanded views; no DLV links were drawn.
    QVERIFY(report.find(".svg\">expanded view</a> (<a href=\"") != std::string::npos);
    QVERIFY(report.find(".ps\">Postscript file</a>).</h4>") != std::string::npos);
    const auto img = report.find("<img src=\"");
    QVERIFY(img != std::string::npos);
    std::string picture;
    // 10 is the length of `<img src="`, so this reads the file named by the first image in the
    // report.
    QVERIFY(ReadWholeFile(report.substr(img + 10, report.find('"', img + 10) - img - 10), picture));
    QVERIFY(picture.find(">SLV Link<") != std::string::npos);
    QVERIFY(picture.find(">DLV Link<") == std::string::npos);
}

void BurstDialogTest::cancelLeavesReportAndSettingsAlone() {
    Workbench w;
    WhenModalOpens("frmBURST", [](QWidget* dialog) {
        Get<QCheckBox>(*dialog, "chkSLV")->setChecked(false);
        Get<QPushButton>(*dialog, "cmdCancel")->click();
    });
    w.window->RunCommand("burst");
    QVERIFY(w.session().ws.Idle);
    // A cancelled dialog writes nothing to the BURST section and produces no report.
    QCOMPARE(w.Ini("DisplaySLV"), std::string("<none>"));
    QVERIFY(!std::filesystem::exists(w.session().report.Path()));
    // The input file was written before the dialog opened.
    QVERIFY(std::filesystem::exists(w.folders.temp.File("~vextburst.tmp")));
}
