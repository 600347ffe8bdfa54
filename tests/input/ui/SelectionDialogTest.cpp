/*
 * Tests the isolate and allele selection dialog against small Workspace fixtures built here or
 * with the TestData helpers. The helpers in the anonymous namespace find widgets by object name,
 * so renaming a widget in the dialog breaks these lookups. Workspace arrays are indexed from 1
 * while list rows count from 0, so StrainSelected(3) is list row 2. While the dialog is open,
 * ticks change only its list; the tests check that the Workspace receives them when the dialog
 * closes by OK, Escape, the close box or accept.
 */
#include "SelectionDialogTest.h"

#include "TestData.h"
#include "core/Workspace.h"
#include "input/ui/SelectionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Builds count isolates named NM1 to NMcount, all selected, using the Workspace's 1-based indices.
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

// Reads every row's check state in order, so entry 0 is the workspace's first isolate.
std::vector<bool> Ticks(const QDialog& d, const char* name = "chkStrain") {
    std::vector<bool> ticks;
    for (int i = 0; i < List(d, name)->count(); ++i)
        ticks.push_back(List(d, name)->item(i)->checkState() == Qt::Checked);
    return ticks;
}

// Six isolates with STs, two loci and the metadata columns country and year.
Workspace Countries() {
    Workspace ws;
    SetLoci(ws, {"abcZ", "adk"});
    SetProfiles(ws,
                {{"i1", 11, {1, 4}},
                 {"i2", 11, {1, 4}},
                 {"i3", 12, {2, 4}},
                 {"i4", 13, {3, 5}},
                 {"i5", 13, {3, 5}},
                 {"i6", 14, {1, 6}}},
                true);
    // Metadata rows line up with i1 to i6: UK is spelt three ways, i4 has no country and i5 has no
    // year, which the where-row tests rely on.
    SetMetadata(ws, {"country", "year"},
                {{"UK", "1999"},
                 {"France", "2001"},
                 {"uk", "1999"},
                 {"", "2003"},
                 {"United Kingdom", ""},
                 {"UK", "2001"}});
    return ws;
}

QComboBox* Combo(const QDialog& d, const char* name) {
    return d.findChild<QComboBox*>(name);
}

// Returns the combo's item texts in their list order, for comparing whole lists at once.
QStringList Entries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

void Press(const QDialog& d, const char* button) {
    d.findChild<QPushButton*>(button)->click();
}

// The label reports the outcome of the last where-row action as changed and selected counts.
QString WhereResult(const QDialog& d) {
    return d.findChild<QLabel*>("lblWhere")->text();
}

// Sets the item's check state directly instead of sending a mouse click, so no window has to be
// shown.
void Click(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

// The first dialog lives in its own scope, so it is destroyed before the workspace changes and the
// second dialog opens.
void SelectionDialogTest::opensWithTheFlags() {
    Workspace ws = Isolates(4);
    {
        SelectionDialog all(ws, SelectionDialog::Kind::Isolates);
        QCOMPARE(all.windowTitle(), QStringLiteral("Isolate Selection"));
        QVERIFY(Box(all, "chkSelectAll")->isChecked());
        QVERIFY(!Box(all, "chkSelectNone")->isChecked());
        QCOMPARE(List(all)->item(2)->text(), QStringLiteral("NM3"));
    }
    // Index 2 is list row 1; with one isolate unselected, Select All must open unticked.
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

// Rows 0, 1 and 2 close by OK, by Escape and by the close box; all three must store the ticks.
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
    // Deselect All and then toggling row 2 leave only the third isolate ticked, which the
    // workspace must hold afterwards.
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

// With 25 isolates and 20 visible rows the scroll range is 25 − 20 = 5; the window must be exposed
// before the layout gives real geometry.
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
    // A point 2 pixels above the viewport's bottom lies in the last visible row, which after full
    // scrolling is row 24, the 25th isolate.
    QCOMPARE(list->row(list->itemAt(2, list->viewport()->height() - 2)), 24);
}

// Allele entries are the locus name plus a number from 1; toggling row 1 clears allele 2 once the
// dialog is accepted.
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

// The field list is ST, then the loci, then the metadata columns; each value entry shows a
// distinct value with its count.
void SelectionDialogTest::whereRowOffersTheFieldsAndTheirValues() {
    Workspace ws = Countries();
    SelectionDialog d(ws, SelectionDialog::Kind::Isolates);
    QComboBox* field = Combo(d, "cboField");
    QComboBox* value = Combo(d, "cboValue");
    QVERIFY(field != nullptr && value != nullptr);
    QCOMPARE(Entries(field), (QStringList{"ST", "abcZ", "adk", "country", "year"}));
    // A table with metadata opens on its first column.
    QCOMPARE(field->currentText(), QStringLiteral("country"));
    QVERIFY(value->isEditable());
    QCOMPARE(value->currentText(), QString());
    // Values are kept apart by case: UK counts i1 and i6, uk only i3, and i4's empty country shows
    // as (empty).
    QCOMPARE(Entries(value),
             (QStringList{"(empty) (1)", "France (1)", "UK (2)", "uk (1)", "United Kingdom (1)"}));
    field->setCurrentIndex(0);
    // ST 11 belongs to i1 and i2 and ST 13 to i4 and i5, hence the counts of 2.
    QCOMPARE(Entries(value), (QStringList{"11 (2)", "12 (1)", "13 (2)", "14 (1)"}));
    field->setCurrentIndex(2);
    // Index 2 is adk: allele 4 occurs in i1 to i3, 5 in i4 and i5, 6 in i6.
    QCOMPARE(Entries(value), (QStringList{"4 (3)", "5 (2)", "6 (1)"}));

    // Without metadata the row starts on the ST; the allele selection has no such row.
    Workspace plain = Countries();
    plain.MetadataNames.clear();
    plain.StrainMetadata = {};
    SelectionDialog withoutMetadata(plain, SelectionDialog::Kind::Isolates);
    QCOMPARE(Entries(Combo(withoutMetadata, "cboField")), (QStringList{"ST", "abcZ", "adk"}));
    QCOMPARE(Combo(withoutMetadata, "cboField")->currentText(), QStringLiteral("ST"));
    Workspace alleles;
    alleles.SingleLocusName = "abcZ";
    alleles.SingleNumSeqs = 2;
    alleles.SingleAlleleSelected.Resize(2, true);
    SelectionDialog allele(alleles, SelectionDialog::Kind::Alleles);
    // Only the isolate dialog has the where row's group box.
    QVERIFY(allele.findChild<QGroupBox*>("frameWhere") == nullptr);
}

// Traces the where buttons against Countries(): Only Where replaces the ticks, Select Where adds
// matches and Deselect Where removes them, each reporting how many rows changed.
void SelectionDialogTest::whereRowTicksTheListAtOnce() {
    Workspace ws = Countries();
    SelectionDialog d(ws, SelectionDialog::Kind::Isolates);
    QComboBox* value = Combo(d, "cboValue");

    // An entry chosen from the list stands for its value, without the count.
    value->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as a user's
    // choice, which strips the count from the text.
    emit value->activated(2);
    QCOMPARE(value->currentText(), QStringLiteral("UK"));
    // Only Where leaves just i1 and i6 ticked, changing 4 of the 6 all-ticked rows.
    Press(d, "cmdOnlyWhere");
    QCOMPARE(Ticks(d), (std::vector<bool>{true, false, false, false, false, true}));
    QCOMPARE(WhereResult(d), QStringLiteral("4 isolates changed, 2/6 selected"));
    QVERIFY(!Box(d, "chkSelectAll")->isChecked());

    // Contained text, letter case ignored.
    d.findChild<QCheckBox*>("chkContains")->setChecked(true);
    // With Contains set, KING matches United Kingdom of i5 regardless of case: 1 change, 3/6
    // selected.
    value->setEditText(QStringLiteral("KING"));
    Press(d, "cmdSelectWhere");
    QCOMPARE(Ticks(d), (std::vector<bool>{true, false, false, false, true, true}));
    QCOMPARE(WhereResult(d), QStringLiteral("1 isolate changed, 3/6 selected"));

    // The entry of the empty value, chosen as shown.
    d.findChild<QCheckBox*>("chkContains")->setChecked(false);
    // Entry 0 is (empty), which selects i4, whose country is blank.
    value->setCurrentIndex(0);
    Press(d, "cmdSelectWhere");
    QCOMPARE(Ticks(d), (std::vector<bool>{true, false, false, true, true, true}));

    Combo(d, "cboField")->setCurrentIndex(0);
    // ST 13 belongs to i4 and i5, both ticked, so Deselect Where changes 2 rows.
    value->setEditText(QStringLiteral("13"));
    Press(d, "cmdDeselectWhere");
    QCOMPARE(Ticks(d), (std::vector<bool>{true, false, false, false, false, true}));
    QCOMPARE(WhereResult(d), QStringLiteral("2 isolates changed, 2/6 selected"));

    // Select All and Deselect All go on as before; the data set learns it all at the close.
    QCOMPARE(int(ws.CountStrainSelect()), 6);
    Box(d, "chkSelectNone")->click();
    value->setEditText(QStringLiteral("11"));
    // Selecting by ST 11 ticks i1 and i2 after Deselect All and clears that box, so the workspace
    // ends with exactly those two.
    Press(d, "cmdSelectWhere");
    QVERIFY(!Box(d, "chkSelectNone")->isChecked());
    d.accept();
    QCOMPARE(int(ws.CountStrainSelect()), 2);
    QVERIFY(ws.StrainSelected(1) && ws.StrainSelected(2));
}

// The literal is split after the hex escape so the following letter is not read as part of it; the
// invalid byte shows as U+FFFD in the entry, yet choosing it ticks only i4.
void SelectionDialogTest::whereRowKeepsItsBytesAndStaysOpenOnEnter() {
    Workspace ws = Countries();
    // A Latin-1 file's bytes, which are not UTF-8: chosen from the list they still match.
    ws.StrainMetadata(4)[0] = "Espa\xF1"
                              "a";
    SelectionDialog d(ws, SelectionDialog::Kind::Isolates);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QComboBox* value = Combo(d, "cboValue");
    const int entry = value->findText(QStringLiteral("Espa\uFFFDa (1)"));
    QVERIFY(entry >= 0);
    value->setCurrentIndex(entry);
    Press(d, "cmdOnlyWhere");
    QCOMPARE(Ticks(d), (std::vector<bool>{false, false, false, true, false, false}));

    // Enter in the value's field selects, and leaves the dialog open.
    value->setFocus();
    value->setEditText(QStringLiteral("UK"));
    // Return in the editable value field runs Select Where, adding i1 and i6 to i4; the dialog
    // stays open and the typed text is not added as a sixth entry.
    QTest::keyClick(value->lineEdit(), Qt::Key_Return);
    QVERIFY(d.isVisible());
    QCOMPARE(value->count(), 5);
    QCOMPARE(Ticks(d), (std::vector<bool>{true, false, false, true, false, true}));
}

// A table the size of a whole scheme's ST list: the values of the ST field fill the value list,
// and a choice ticks the list at once.
void SelectionDialogTest::whereRowOnTwentyThousandIsolates() {
    constexpr int kIsolates = 20000;
    Workspace ws;
    SetLoci(ws, {"abcZ"});
    std::vector<ProfileRow> rows;
    std::vector<std::vector<std::string>> metadata;
    for (int i = 1; i <= kIsolates; ++i) {
        rows.push_back({"ST" + std::to_string(i), i, {i % 7 + 1}});
        // i % 50 gives 50 distinct complexes, so the value list holds 50 entries and each complex
        // covers 20000 / 50 = 400 isolates.
        metadata.push_back({"ST-" + std::to_string(i % 50) + " complex"});
    }
    SetProfiles(ws, rows, true);
    SetMetadata(ws, {"clonal_complex"}, metadata);
    SelectionDialog d(ws, SelectionDialog::Kind::Isolates);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QComboBox* value = Combo(d, "cboValue");
    QCOMPARE(value->count(), 50);
    value->setEditText(QStringLiteral("ST-7 complex"));
    Press(d, "cmdOnlyWhere");
    // Only Where keeps the 400 isolates of ST-7 complex and unticks the other 20000 − 400 = 19600.
    QCOMPARE(WhereResult(d), QStringLiteral("19600 isolates changed, 400/20000 selected"));
    Combo(d, "cboField")->setCurrentIndex(0);
    // Every isolate has its own ST, so the ST field lists all 20000 values, each with count 1.
    QCOMPARE(value->count(), kIsolates);
    QCOMPARE(value->itemText(kIsolates - 1), QStringLiteral("20000 (1)"));
    value->setEditText(QStringLiteral("19999"));
    // ST 19999 gives 19999 % 50 = 49, outside ST-7 complex, so one more isolate is ticked: 401.
    Press(d, "cmdSelectWhere");
    QCOMPARE(WhereResult(d), QStringLiteral("1 isolate changed, 401/20000 selected"));
    d.accept();
    QCOMPARE(int(ws.CountStrainSelect()), 401);
    // Isolate 7 is in ST-7 complex (7 % 50 = 7) and isolate 8 is not.
    QVERIFY(ws.StrainSelected(19999) && ws.StrainSelected(7) && !ws.StrainSelected(8));
}
