#include "SelectionDialogTest.h"

#include "core/Workspace.h"
#include "input/ui/SelectionDialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

Workspace Isolates(int count) {
    Workspace ws;
    ws.NumStrains = static_cast<int16_t>(count);
    ws.StrainName.Resize(count);
    for (int i = 1; i <= count; ++i)
        ws.StrainName(i) = "NM" + std::to_string(i);
    ws.StrainSelected.Resize(count, true);
    return ws;
}

QListWidget* List(const QDialog& d, const char* name = "chkStrain") {
    return d.findChild<QListWidget*>(name);
}

QCheckBox* Box(const QDialog& d, const char* name) {
    return d.findChild<QCheckBox*>(name);
}

std::vector<bool> Ticks(const QDialog& d, const char* name = "chkStrain") {
    std::vector<bool> ticks;
    for (int i = 0; i < List(d, name)->count(); ++i)
        ticks.push_back(List(d, name)->item(i)->checkState() == Qt::Checked);
    return ticks;
}

void Click(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

void SelectionDialogTest::opensWithTheFlags() {
    Workspace ws = Isolates(4);
    {
        SelectionDialog all(ws, SelectionDialog::Kind::Isolates);
        QCOMPARE(all.windowTitle(), QStringLiteral("Isolate Selection"));
        QVERIFY(Box(all, "chkSelectAll")->isChecked());
        QVERIFY(!Box(all, "chkSelectNone")->isChecked());
        QCOMPARE(List(all)->item(2)->text(), QStringLiteral("NM3"));
    }
    ws.StrainSelected(2) = false;
    SelectionDialog some(ws, SelectionDialog::Kind::Isolates);
    QVERIFY(!Box(some, "chkSelectAll")->isChecked());
    QCOMPARE(Ticks(some), (std::vector<bool>{true, false, true, true}));
}

void SelectionDialogTest::bulkSelectRules() {
    Workspace ws = Isolates(4);
    SelectionDialog d(ws, SelectionDialog::Kind::Isolates);
    // Clearing an entry clears Select All.
    Click(List(d), 1);
    QVERIFY(!Box(d, "chkSelectAll")->isChecked());
    // Deselect All clears every entry.
    Box(d, "chkSelectNone")->click();
    QCOMPARE(Ticks(d), std::vector<bool>(4, false));
    QVERIFY(!Box(d, "chkSelectAll")->isChecked());
    // Ticking an entry clears Deselect All.
    Click(List(d), 3);
    QVERIFY(!Box(d, "chkSelectNone")->isChecked());
    // Select All ticks every entry and clears Deselect All.
    Box(d, "chkSelectNone")->click();
    Box(d, "chkSelectAll")->click();
    QCOMPARE(Ticks(d), std::vector<bool>(4, true));
    QVERIFY(!Box(d, "chkSelectNone")->isChecked());
    // Clearing Select All changes nothing else.
    Box(d, "chkSelectAll")->click();
    QCOMPARE(Ticks(d), std::vector<bool>(4, true));
    // Nothing reaches the data set before the dialog closes.
    Box(d, "chkSelectNone")->click();
    QCOMPARE(int(ws.CountStrainSelect()), 4);
}

void SelectionDialogTest::everyWayOfClosingStores_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void SelectionDialogTest::everyWayOfClosingStores() {
    QFETCH(int, way);
    Workspace ws = Isolates(3);
    SelectionDialog d(ws, SelectionDialog::Kind::Isolates);
    d.show();
    Box(d, "chkSelectNone")->click();
    Click(List(d), 2);
    switch (way) {
    case 0:
        d.findChild<QPushButton*>("cmdOK")->click();
        break;
    case 1:
        QTest::keyClick(&d, Qt::Key_Escape);
        break;
    default:
        d.close();
        break;
    }
    QVERIFY(!d.isVisible());
    QCOMPARE(int(ws.CountStrainSelect()), 1);
    QVERIFY(ws.StrainSelected(3));
}

void SelectionDialogTest::listShowsTwentyAndScrolls() {
    Workspace ws = Isolates(25);
    SelectionDialog d(ws, SelectionDialog::Kind::Isolates);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QScrollBar* bar = d.findChild<QScrollBar*>("VScroll1");
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 5);
    bar->setValue(bar->maximum());
    QListWidget* list = List(d);
    QCOMPARE(list->row(list->itemAt(2, list->viewport()->height() - 2)), 24);
}

void SelectionDialogTest::allelesAreNamedAfterTheLocus() {
    Workspace ws;
    ws.SingleLocusName = "abcZ";
    ws.SingleNumSeqs = 3;
    ws.SingleAlleleSelected.Resize(3, true);
    SelectionDialog d(ws, SelectionDialog::Kind::Alleles);
    QCOMPARE(d.objectName(), QStringLiteral("frmAllele"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Allele Selection"));
    QListWidget* list = List(d, "chkAllele");
    QCOMPARE(list->item(0)->text(), QStringLiteral("abcZ1"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("abcZ3"));
    Click(list, 1);
    d.accept();
    QCOMPARE(ws.SingleAlleleSelected(1), true);
    QCOMPARE(ws.SingleAlleleSelected(2), false);
}
