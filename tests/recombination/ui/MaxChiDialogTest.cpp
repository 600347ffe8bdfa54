/*
 * Tests the maximum chi-squared dialog on a workbench session: its starting controls, how choosing
 * a locus refills the allele lists and the range, how the two range boxes and their scroll bars
 * hold each other in bounds, how choices become options, and how OK checks them and runs the test.
 * The helpers find widgets by object name plus an index suffix. RangeBar reads a scroll bar that
 * stores its numbers negated, so the tests can speak in nucleotides. Tests that go through the
 * menu act inside the modal dialog from a WhenModalOpens callback, which runs before Trigger
 * returns.
 */
#include "MaxChiDialogTest.h"

#include "RecombinationWorkbench.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "recombination/MaxChi.h"
#include "recombination/ui/MaxChiDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

namespace {

// Object name of the menu action that Trigger fires to open the dialog modally.
const char* const kMaxChi = "mnuAnalysisRecombinationMaxChi";

// Index 0 is the start box (txtRange_0) and index 1 is the end box.
QLineEdit* Box(const QWidget& dialog, int k) {
    return Get<QLineEdit>(dialog, qPrintable(QStringLiteral("txtRange_%1").arg(k)));
}

// A range scroll bar as the user sees it: the number it stands for, the lowest and highest it
// reaches, and its arrows (it keeps the numbers negated, so that its upper arrow raises them).
struct RangeBar {
    // The wrapped bar, borrowed from the dialog.
    QScrollBar* bar;
    // Undoes the negation: a bar value of -433 stands for nucleotide 433.
    int Number() const { return -bar->value(); }
    // Negating reverses the order, so the lowest number comes from the bar's maximum: a maximum of
    // -1 gives 1.
    int Lowest() const { return -bar->maximum(); }
    int Highest() const { return -bar->minimum(); }
    // Clicks 2 pixels below the top edge, on the upper arrow, which lowers the bar's value and so
    // raises the number.
    void Up() const { QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2)); }
    void Down() const {
        // Clicks 3 pixels above the bottom edge, on the lower arrow, which raises the bar's value
        // and so lowers the number.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    }
};

// Index 0 is the start bar (vscRange_0) and index 1 is the end bar.
RangeBar Bar(const QWidget& dialog, int k) {
    return {Get<QScrollBar>(dialog, qPrintable(QStringLiteral("vscRange_%1").arg(k)))};
}

// Lists 0 and 1 are the two sequences or the two parents; list 2 is the derived allele.
QComboBox* Sequence(const QWidget& dialog, int k) {
    return Get<QComboBox>(dialog, qPrintable(QStringLiteral("cmbSeq_%1").arg(k)));
}

// Replaces what a range box shows by typing, key by key, as a user does.
void Type(QLineEdit* box, const QString& keys, bool replace = true) {
    // Selecting everything first makes the typed keys replace the text; with replace false they
    // are inserted at the cursor.
    if (replace)
        box->selectAll();
    // Sends one key event per character, so the box's filtering runs after every keystroke, which
    // is how "a1b2" ends up as "12".
    QTest::keyClicks(box, keys);
}

// Pastes text over a range box's contents.
void Paste(QLineEdit* box, const QString& text) {
    // Goes through the application clipboard, so whatever it held before is overwritten.
    QApplication::clipboard()->setText(text);
    box->selectAll();
    // The whole text arrives as a single edit, so filtering sees it at once: " 1,2 " becomes "12".
    box->paste();
}

} // namespace

void MaxChiDialogTest::init() {
    // Clears the stored settings before each test, so every test starts from empty settings.
    QSettings(QStringLiteral("Tavrin"), QStringLiteral("Tavrin")).clear();
}

void MaxChiDialogTest::controlsStartAtTheFirstLocus() {
    // The default workbench data, whose first locus, abcZ, has 433 nucleotides and 200 alleles, as
    // the checks below show.
    RecombinationWorkbench w;
    MaxChiDialog dialog(w.S());
    QCOMPARE(dialog.objectName(), QStringLiteral("frmMaxChi"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Maximum Chi Squared Test"));
    auto* locus = Get<QComboBox>(dialog, "cmbLocus");
    QCOMPARE(locus->count(), 7);
    QCOMPARE(locus->currentText(), QStringLiteral("abcZ"));
    QCOMPARE(locus->itemText(6), QStringLiteral("pgm"));
    const char* const captions[] = {"Sequence #1:", "Sequence #2:", "Derived:"};
    for (int k = 0; k < 3; ++k) {
        QComboBox* list = Sequence(dialog, k);
        QCOMPARE(list->count(), 200);
        QCOMPARE(list->itemText(0), QStringLiteral("abcZ-1"));
        QCOMPARE(list->itemText(199), QStringLiteral("abcZ-200"));
        QCOMPARE(list->currentIndex(), 0);
        auto* label = Get<QLabel>(dialog, qPrintable(QStringLiteral("lblSeq_%1").arg(k)));
        QCOMPARE(label->text(), QLatin1String(captions[k]));
        // Only the first two lists start enabled, because "2 Sequences" starts checked.
        QCOMPARE(list->isEnabled(), k < 2);
        QCOMPARE(label->isEnabled(), k < 2);
    }
    QCOMPARE(Get<QGroupBox>(dialog, "fraTest")->title(), QStringLiteral("Select Test"));
    QCOMPARE(Get<QRadioButton>(dialog, "optTest_1")->text(), QStringLiteral("2 Sequences"));
    QCOMPARE(Get<QRadioButton>(dialog, "optTest_0")->text(),
             QStringLiteral("2 Parental, 1 Derived"));
    QVERIFY(Get<QRadioButton>(dialog, "optTest_1")->isChecked());
    QCOMPARE(Get<QGroupBox>(dialog, "fraRange")->title(), QStringLiteral("Analysis Range"));
    QCOMPARE(Get<QLabel>(dialog, "lblNucleotide")->text(), QStringLiteral("Nucleotide"));
    QCOMPARE(Box(dialog, 0)->text(), QStringLiteral("1"));
    QCOMPARE(Box(dialog, 1)->text(), QStringLiteral("433"));
    QCOMPARE(Bar(dialog, 0).Number(), 1);
    QCOMPARE(Bar(dialog, 1).Number(), 433);
    // Each bar stops one short of the other box's number, which keeps the start below the end: the
    // start reaches at most 432 and the end at least 2.
    QCOMPARE(Bar(dialog, 0).Lowest(), 1);
    QCOMPARE(Bar(dialog, 0).Highest(), 432);
    QCOMPARE(Bar(dialog, 1).Lowest(), 2);
    QCOMPARE(Bar(dialog, 1).Highest(), 433);
    QCOMPARE(Get<QGroupBox>(dialog, "fraTrials")->title(), QStringLiteral("Trials"));
    const char* const trials[] = {"100", "1,000", "10,000"};
    for (int k = 0; k < 3; ++k) {
        auto* option = Get<QRadioButton>(dialog, qPrintable(QStringLiteral("optTrials_%1").arg(k)));
        QCOMPARE(option->text(), QLatin1String(trials[k]));
        QCOMPARE(option->isChecked(), k == 0);
    }
    QCOMPARE(Get<QPushButton>(dialog, "cmdOK")->text(), QStringLiteral("&OK"));
    QCOMPARE(Get<QPushButton>(dialog, "cmdCancel")->text(), QStringLiteral("&Cancel"));

    // The derived allele's list is offered with the derived test only.
    Get<QRadioButton>(dialog, "optTest_0")->click();
    QVERIFY(Sequence(dialog, 2)->isEnabled());
    QVERIFY(Get<QLabel>(dialog, "lblSeq_2")->isEnabled());
    Get<QRadioButton>(dialog, "optTest_1")->click();
    QVERIFY(!Sequence(dialog, 2)->isEnabled());
    QVERIFY(!Get<QLabel>(dialog, "lblSeq_2")->isEnabled());

    // Shown so that the layout has given the widgets their real geometry before the clipping
    // check.
    dialog.show();
    ExpectNothingClipped(dialog);
}

void MaxChiDialogTest::choosingALocusRefillsTheDialog() {
    RecombinationWorkbench w;
    MaxChiDialog dialog(w.S());
    // Moves the allele choices and the range away from their defaults, so the refill after a locus
    // change can be seen.
    Sequence(dialog, 0)->setCurrentIndex(5);
    Sequence(dialog, 1)->setCurrentIndex(9);
    Type(Box(dialog, 0), QStringLiteral("20"));
    Type(Box(dialog, 1), QStringLiteral("300"));
    // Index 1 is adk, which has 465 nucleotides.
    Get<QComboBox>(dialog, "cmbLocus")->setCurrentIndex(1);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(Sequence(dialog, k)->itemText(0), QStringLiteral("adk-1"));
        QCOMPARE(Sequence(dialog, k)->count(), 200);
        QCOMPARE(Sequence(dialog, k)->currentIndex(), 0);
    }
    // The range resets to the whole of the new locus, 1 to 465, and the start bar's highest
    // becomes 464.
    QCOMPARE(Box(dialog, 0)->text(), QStringLiteral("1"));
    QCOMPARE(Box(dialog, 1)->text(), QStringLiteral("465"));
    QCOMPARE(Bar(dialog, 1).Highest(), 465);
    QCOMPARE(Bar(dialog, 1).Number(), 465);
    QCOMPARE(Bar(dialog, 0).Highest(), 464);
    QCOMPARE(dialog.Options().locus, std::string("adk"));
}

// What the boxes show after the user typed or pasted, through the real widgets: digits only, no
// "0", an end within the locus (433 nucleotides) and above the start, a start below the end.
void MaxChiDialogTest::rangeBoxesKeepToTheRules() {
    // One typing or pasting scenario, with the text both boxes must show after it.
    struct Case {
        const char* name;
        int box;               // 0 start, 1 end
        const char* otherText; // typed into the other box first ("" leaves it as it starts)
        const char* keys;      // typed over the box's text
        // When true, keys is pasted as one edit instead of typed key by key.
        bool paste;
        const char* shown;
        // Expected text of the other box, which checks that one box's rule leaves the other box
        // alone.
        const char* otherShown;
    };
    const Case cases[] = {
        {"StartKeepsDigitsOnly", 0, "", "a1b2", false, "12", "433"},
        {"EndKeepsDigitsOnly", 1, "", "3x0-0", false, "300", "1"},
        {"ZeroBecomesEmpty", 0, "", "0", false, "", "433"},
        {"LeadingZeroStaysOut", 0, "", "05", false, "5", "433"},
        {"EndBeyondTheLocusLosesItsLastDigit", 1, "", "500", false, "50", "1"},
        {"EndAtOrBelowTheStartKeepsGrowing", 1, "20", "3", false, "3", "20"},
        {"TypedStartAtTheEndLosesItsLastDigit", 0, "50", "70", false, "7", "50"},
        {"PastedStartBeyondTheEndBecomesEndLessOne", 0, "5", "77", true, "4", "5"},
        {"PastedEndBeyondTheLocusIsCutToFit", 1, "", "9999", true, "99", "1"},
        {"PastedTextKeepsItsDigits", 0, "", " 1,2 ", true, "12", "433"},
        {"EmptyBoxStaysEmpty", 1, "", "", false, "", "1"},
    };
    RecombinationWorkbench w;
    // A fresh dialog for each case, so no text carries over between cases.
    for (const Case& c : cases) {
        MaxChiDialog dialog(w.S());
        QLineEdit* box = Box(dialog, c.box);
        QLineEdit* other = Box(dialog, 1 - c.box);
        // An empty otherText leaves the other box at its default, 1 or 433.
        if (*c.otherText != '\0')
            Type(other, QLatin1String(c.otherText));
        if (c.paste) {
            Paste(box, QLatin1String(c.keys));
        } else if (*c.keys == '\0') {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            Type(box, QLatin1String(c.keys));
        }
        QVERIFY2(box->text() == QLatin1String(c.shown),
                 qPrintable(QLatin1String(c.name) + ": " + box->text()));
        QVERIFY2(other->text() == QLatin1String(c.otherShown),
                 qPrintable(QLatin1String(c.name) + ": other " + other->text()));
        // The cursor must end after the last character, even when the box has rewritten the text.
        QCOMPARE(box->cursorPosition(), static_cast<int>(box->text().size()));
    }
}

// A moved bar writes its value into its box and narrows the other bar; a box whose value lies in
// its bar's range moves the bar.
void MaxChiDialogTest::scrollBarsFollowAndLeadTheBoxes() {
    RecombinationWorkbench w;
    MaxChiDialog dialog(w.S());
    // Shown so the bars have a real size and the arrow clicks land on them.
    dialog.show();
    const RangeBar start = Bar(dialog, 0);
    const RangeBar end = Bar(dialog, 1);
    // The upper arrow raises the number.
    start.Up();
    QCOMPARE(Box(dialog, 0)->text(), QStringLiteral("2"));
    QCOMPARE(start.Number(), 2);
    QCOMPARE(end.Lowest(), 3);
    // The end goes from 433 to 432, so the start bar's highest goes down to 431.
    end.Down();
    QCOMPARE(Box(dialog, 1)->text(), QStringLiteral("432"));
    QCOMPARE(start.Highest(), 431);
    // Neither goes beyond the locus.
    end.Up();
    end.Up();
    QCOMPARE(Box(dialog, 1)->text(), QStringLiteral("433"));
    start.Down();
    start.Down();
    QCOMPARE(Box(dialog, 0)->text(), QStringLiteral("1"));

    // A typed value inside the bar's range moves the bar, and the start bar's highest drops to 300
    // - 1 = 299.
    Type(Box(dialog, 1), QStringLiteral("300"));
    QCOMPARE(end.Number(), 300);
    QCOMPARE(start.Highest(), 299);
    Type(Box(dialog, 0), QStringLiteral("250"));
    QCOMPARE(start.Number(), 250);
    QCOMPARE(end.Lowest(), 251);
    // The start bar stops one below the end.
    for (int i = 0; i < 60; ++i)
        start.Up();
    QCOMPARE(Box(dialog, 0)->text(), QStringLiteral("299"));
    QCOMPARE(start.Number(), 299);
    // An emptied box leaves its bar where it was.
    Type(Box(dialog, 1), QStringLiteral("0"));
    QCOMPARE(Box(dialog, 1)->text(), QString());
    QCOMPARE(end.Number(), 300);
}

void MaxChiDialogTest::choicesReachTheOptions() {
    RecombinationWorkbench w;
    MaxChiDialog dialog(w.S());
    // Index 4 is gdh.
    Get<QComboBox>(dialog, "cmbLocus")->setCurrentIndex(4);
    Get<QRadioButton>(dialog, "optTest_0")->click();
    // The list indices start at 0 while the option fields start at 1: index 2 gives a = 3, index 6
    // gives b = 7 and index 10 gives d = 11.
    Sequence(dialog, 0)->setCurrentIndex(2);
    Sequence(dialog, 1)->setCurrentIndex(6);
    Sequence(dialog, 2)->setCurrentIndex(10);
    Type(Box(dialog, 0), QStringLiteral("10"));
    Type(Box(dialog, 1), QStringLiteral("400"));
    // optTrials_1 stands for 1,000 trials.
    Get<QRadioButton>(dialog, "optTrials_1")->click();
    MaxChi::MaxChiOptions expected;
    expected.locus = "gdh";
    expected.test = MaxChi::Test::Derived;
    expected.a = 3;
    expected.b = 7;
    expected.d = 11;
    expected.start = 10;
    expected.end = 400;
    expected.trials = 1000;
    QVERIFY(dialog.Options() == expected);
    Get<QRadioButton>(dialog, "optTrials_2")->click();
    QCOMPARE(dialog.Options().trials, 10000);
    // An emptied box is 0, for the check to refuse.
    Type(Box(dialog, 0), QStringLiteral("0"));
    QCOMPARE(dialog.Options().start, 0);
}

// OK checks the choices in the dialog's order and shows what is wrong while the dialog stays
// open; the commands are disabled meanwhile, and Cancel writes nothing.
void MaxChiDialogTest::checksKeepTheDialogOpen() {
    RecombinationWorkbench w;
    std::vector<MessageBox> expected;
    bool openAfterEach = true;
    bool offeredWhileOpen = true;
    bool idleWhileOpen = true;
    // The callback runs while Trigger is still blocked in the modal dialog, so the flags it sets
    // record the state while the dialog is open.
    WhenModalOpens("frmMaxChi", [&](QWidget* dialog) {
        offeredWhileOpen = w.CommandsOffered();
        idleWhileOpen = w.S().ws.Idle;
        auto* ok = Get<QPushButton>(*dialog, "cmdOK");
        const auto press = [&](const MessageBox& message) {
            expected.push_back(message);
            ok->click();
            openAfterEach = openAfterEach && dialog->isVisible();
        };
        // The two sequences start alike.
        press(Messages::InvalidSequenceSelection());
        Sequence(*dialog, 1)->setCurrentIndex(1);
        // The end box is emptied, reads as 0, and the range is refused.
        Type(Box(*dialog, 1), QStringLiteral("0"));
        press(Messages::InvalidRange());
        // An end typed below the start stays as typed, for the check to refuse.
        Type(Box(*dialog, 0), QStringLiteral("50"));
        Type(Box(*dialog, 1), QStringLiteral("30"));
        press(Messages::InvalidRange());
        // Both wrong: the sequences are named first.
        Sequence(*dialog, 1)->setCurrentIndex(0);
        press(Messages::InvalidSequenceSelection());
        Sequence(*dialog, 1)->setCurrentIndex(1);
        Type(Box(*dialog, 1), QStringLiteral("300"));
        // Under the derived test the third list still points at index 0, the same allele as the
        // first sequence; moving it to 1 makes it match the second.
        Get<QRadioButton>(*dialog, "optTest_0")->click();
        press(Messages::InvalidSequenceSelection());
        Sequence(*dialog, 2)->setCurrentIndex(1);
        press(Messages::InvalidSequenceSelection());
        // Cancel closes the dialog, and the check after Trigger shows it wrote no report lines.
        Get<QPushButton>(*dialog, "cmdCancel")->click();
    });
    w.Trigger(kMaxChi);
    QVERIFY(!offeredWhileOpen);
    QVERIFY(!idleWhileOpen);
    QVERIFY(openAfterEach);
    QVERIFY(w.presenter.shown == expected);
    QVERIFY(w.ReportLines().empty());
    QVERIFY(w.S().ws.Idle);
    QVERIFY(w.CommandsOffered());
}

// The menu runs the test with the dialog's choices: the section is the one the test writes for
// the same choices and seed.
void MaxChiDialogTest::menuRunsTheChosenTest() {
    RecombinationWorkbench w;
    // Runs the two-sequence test first and then the derived test.
    for (const bool derived : {false, true}) {
        MaxChi::MaxChiOptions chosen;
        WhenModalOpens("frmMaxChi", [&](QWidget* dialog) {
            Get<QComboBox>(*dialog, "cmbLocus")->setCurrentIndex(1);
            Sequence(*dialog, 1)->setCurrentIndex(1);
            if (derived) {
                Get<QRadioButton>(*dialog, "optTest_0")->click();
                Sequence(*dialog, 2)->setCurrentIndex(2);
                Type(Box(*dialog, 0), QStringLiteral("10"));
                Type(Box(*dialog, 1), QStringLiteral("300"));
            }
            // The options are read before OK so the same choices can be run again directly.
            chosen = static_cast<MaxChiDialog*>(dialog)->Options();
            Get<QPushButton>(*dialog, "cmdOK")->click();
        });
        w.Trigger(kMaxChi);
        QVERIFY(w.S().ws.Idle);
        // The direct run appends its own section, so sections 0 and 1 come from the two-sequence
        // runs and sections 2 and 3 from the derived runs.
        QVERIFY(MaxChi::Run(w.S(), chosen));
    }
    QVERIFY(w.presenter.shown.empty());
    const auto sections = Sections(w.ReportLines(), "<h3>Maximum Chi-Squared Test</h3>");
    QCOMPARE(sections.size(), std::size_t(4));
    QCOMPARE(sections[0], sections[1]);
    QCOMPARE(sections[2], sections[3]);
    // Without typed values the range is the whole of adk, and list indices 0 and 1 give alleles
    // adk1 and adk2.
    QCOMPARE(sections[0][1], std::string("Locus <i>adk</i>, nucleotide range 1 - 465<br>"));
    QCOMPARE(sections[0][2], std::string("Alleles adk1 and adk2<br>"));
    QCOMPARE(sections[2][1], std::string("Locus <i>adk</i>, nucleotide range 10 - 300<br>"));
    QCOMPARE(sections[2][2], std::string("Parental alleles: adk1 and adk2<br>"));
    QCOMPARE(sections[2][3], std::string("Potential derived allele: adk3<br>"));
    QVERIFY(sections[0].back().starts_with("Significance value, <i>P</i> = "));
    QVERIFY(w.Log().contains(QStringLiteral("Max Chi Squared Test performed on alleles adk1 and "
                                            "adk2.")));
    QVERIFY(w.Log().contains(QStringLiteral("Max Chi Squared Test performed on parental alleles "
                                            "adk1 and adk2 with potential derived allele adk3.")));
}
