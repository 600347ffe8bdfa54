/*
 * Drives the explorer tab through Qt's test tools: each test launches the program window, loads
 * the sixty-isolate example, gives every isolate a clonal complex, shows the tab and draws the
 * tree. One test drags a Shift band over the canvas, makes the nodes under it the workspace
 * selection, checks that the next analysis reports that count, and exports SVG, PNG and PDF at the
 * canvas size. The other searches by an isolate name, clicks and drags a node and colours the tree
 * by the metadata column. Expected values come from the tab's own Data() and the canvas's
 * NodeOnScreen positions.
 */
#include "ExplorerTabTest.h"

#include "ProgramFixture.h"
#include "TestData.h"
#include "explore/ui/ExplorerCanvas.h"
#include "explore/ui/ExplorerTab.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <set>

namespace {

// The example's sixty isolates with a clonal complex each, the explorer tab in front and drawn.
ExplorerTab* DrawnExplorer(Program& p) {
    // Returns null when the window cannot launch, is not exposed, or has no explorer tab; callers
    // then fail on QVERIFY.
    if (!p.window->Launch())
        return nullptr;
    p.window->resize(1200, 800);
    p.window->show();
    p.LoadExample();
    std::vector<std::vector<std::string>> complexes;
    // s % 3 cycles through CC1, CC2 and CC0, so the sixty isolates give three values of 20
    // isolates each.
    for (int s = 1; s <= p.Ws().NumStrains; ++s)
        complexes.push_back({"CC" + std::to_string(s % 3)});
    SetMetadata(p.Ws(), {"clonal_complex"}, complexes);
    p.window->MenuEnable();
    p.window->findChild<QTabWidget*>("tabMain")->setCurrentIndex(1);
    auto* tab = p.window->findChild<ExplorerTab*>("tabExplorer");
    if (!QTest::qWaitForWindowExposed(p.window.get()) || tab == nullptr)
        return nullptr;
    tab->findChild<QPushButton*>("cmdDraw")->click();
    return tab;
}

} // namespace

void ExplorerTabTest::bandBecomesTheSelectionAnalysesRunOn() {
    Program p;
    ExplorerTab* tab = DrawnExplorer(p);
    QVERIFY(tab != nullptr);
    QVERIFY(p.presenter.shown.empty());
    std::set<std::vector<int>> profiles;
    for (int s = 1; s <= p.Ws().NumStrains; ++s) {
        std::vector<int> profile;
        for (int l = 1; l <= p.Ws().NumLoci; ++l)
            profile.push_back(p.Ws().Profile(s, l));
        profiles.insert(profile);
    }
    // One node per distinct allele profile, and one link fewer than nodes, so the drawn tree is a
    // single connected tree.
    QCOMPARE(tab->Data().nodes.size(), profiles.size());
    QCOMPARE(tab->Canvas()->GetGraph().links.size(), profiles.size() - 1);

    // A band over the left half of the picture, as the user drags it with Shift held.
    ExplorerCanvas* canvas = tab->Canvas();
    // (Not at 0, 0: QTest takes a null point for the middle of the widget.)
    const QRect band(QPoint(1, 1), QPoint(canvas->width() / 2, canvas->height() - 2));
    // Press and release with Shift held define the band; the expected nodes are those whose screen
    // centres lie inside it.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, band.topLeft());
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, band.bottomRight());
    std::vector<int> inside;
    for (int n = 0; n < static_cast<int>(tab->Data().nodes.size()); ++n)
        if (QRectF(band).contains(canvas->NodeOnScreen(n)))
            inside.push_back(n);
    // The band must catch some nodes but not all, so the selection is a real subset.
    QVERIFY(!inside.empty());
    QVERIFY(inside.size() < tab->Data().nodes.size());
    QCOMPARE(canvas->BandSelection(), inside);
    std::set<int> expected;
    for (int n : inside)
        for (const auto& isolate : tab->Data().isolates[static_cast<std::size_t>(n)])
            expected.insert(isolate.strain);

    auto* use = tab->findChild<QPushButton*>("cmdUseSelection");
    QVERIFY(use->isEnabled());
    use->click();
    // A strain stays selected exactly when one of its isolates belongs to a node inside the band.
    for (int s = 1; s <= p.Ws().NumStrains; ++s)
        QCOMPARE(bool(p.Ws().StrainSelected(s)), expected.count(s) == 1);

    // The next analysis runs on the clade picked.
    p.Action("mnuAnalysisProfileFreq")->trigger();
    QVERIFY(p.presenter.shown.empty());
    const std::string report = p.folders.temp.Read(Report::kFileName);
    // The frequency report's heading must count the selected strains against all 60.
    const std::string heading =
        "<h4>" + std::to_string(expected.size()) + "/60 strains selected </h4>";
    QVERIFY2(report.find(heading) != std::string::npos, heading.c_str());

    // The picture as shown, read back by Qt's SVG reader.
    const std::string svg = p.folders.temp.File("tree.svg");
    QVERIFY(tab->ExportSvg(QString::fromStdString(svg)));
    QSvgRenderer renderer(QString::fromStdString(svg));
    QVERIFY(renderer.isValid());
    // The exported picture keeps the canvas's size in every format; the PDF is recognised only by
    // its leading %PDF.
    QCOMPARE(renderer.viewBox().size(), canvas->size());
    const std::string png = p.folders.temp.File("tree.png");
    QVERIFY(tab->ExportPng(QString::fromStdString(png)));
    QCOMPARE(QImage(QString::fromStdString(png)).size(), canvas->size());
    const std::string pdf = p.folders.temp.File("tree.pdf");
    QVERIFY(tab->ExportPdf(QString::fromStdString(pdf)));
    QVERIFY(p.folders.temp.Read("tree.pdf").rfind("%PDF", 0) == 0);
}

void ExplorerTabTest::searchClickDragAndColours() {
    Program p;
    ExplorerTab* tab = DrawnExplorer(p);
    QVERIFY(tab != nullptr);
    ExplorerCanvas* canvas = tab->Canvas();
    const auto& data = tab->Data();
    auto* details = tab->findChild<QTextBrowser*>("txtDetails");

    // Search by an isolate's name centres its ST and shows it.
    const int node = static_cast<int>(data.nodes.size()) / 2;
    const std::string name = data.isolates[static_cast<std::size_t>(node)].front().name;
    auto* search = tab->findChild<QLineEdit*>("txtSearch");
    search->setText(QString::fromStdString(name));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(canvas->Current(), node);
    const QPointF centre(canvas->width() / 2.0, canvas->height() / 2.0);
    QVERIFY((canvas->NodeOnScreen(node) - centre).manhattanLength() < 1);
    const QString st = QStringLiteral("ST %1").arg(data.nodes[static_cast<std::size_t>(node)].st);
    QVERIFY(details->toPlainText().contains(st));
    QVERIFY(details->toPlainText().contains(QString::fromStdString(name)));
    QVERIFY(details->toPlainText().contains(QStringLiteral("BURST group")));

    // A click on another node shows that one; dragging it moves it with the mouse.
    const int other = 0;
    // Centring node 0 first puts it on screen, so the click at its position lands on it.
    canvas->CentreOn(other);
    const QPoint at = canvas->NodeOnScreen(other).toPoint();
    QCOMPARE(canvas->NodeAt(at), other);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QCOMPARE(canvas->Current(), other);
    QVERIFY(details->toPlainText().contains(QStringLiteral("ST %1").arg(data.nodes[0].st)));
    // The move event is built by hand so that it carries the held left button; the node must then
    // sit under the release point.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(40, 25)),
                     canvas->mapToGlobal(QPointF(at + QPoint(40, 25))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(40, 25));
    QVERIFY((canvas->NodeOnScreen(other) - QPointF(at + QPoint(40, 25))).manhattanLength() < 1);
    QCOMPARE(canvas->NodeAt(at + QPoint(40, 25)), other);

    // Colouring by the metadata column: its three values in the legend with their counts.
    auto* colourBy = tab->findChild<QComboBox*>("cboColourBy");
    // Two choices, and index 1 is the clonal_complex column, whose three values of 20 isolates
    // each fill the legend.
    QCOMPARE(colourBy->count(), 2);
    colourBy->setCurrentIndex(1);
    auto* legend = tab->findChild<QListWidget*>("lstLegend");
    QCOMPARE(legend->count(), 3);
    QVERIFY(legend->item(0)->text().contains(QStringLiteral("(20 isolates")));
}
