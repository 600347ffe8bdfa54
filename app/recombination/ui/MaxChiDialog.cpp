/*
 * Builds the maximum chi-squared dialog and keeps its range boxes and bars in step through one
 * MaxChi::RangeControls. Choosing a locus refills the three allele lists and resets the range to
 * that locus's whole length. Typing in a box or moving a bar goes to the range controls first, and
 * ShowRange then writes their state back to every box and bar, so the widgets hold only a range
 * the controls have accepted. Options reads the widgets into the test's options, and accept lets
 * the dialog close only when MaxChi::CheckOptions finds nothing wrong.
 */
#include "recombination/ui/MaxChiDialog.h"

#include "core/Session.h"
#include "core/ui/DialogButtons.h"
#include "core/ui/NumberScrollBar.h"
#include "core/ui/TextConvert.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

using MaxChi::RangeBox;

namespace {

// Parallel to kTrialCaptions and to m_trials: the checked button's index picks the count.
constexpr int kTrials[] = {100, 1000, 10000};
const char* const kTrialCaptions[] = {"100", "1,000", "10,000"};
// Captions for m_sequences in order; the third, index 2, is the derived allele's list.
const char* const kSequenceCaptions[] = {"Sequence #1:", "Sequence #2:", "Derived:"};
constexpr RangeBox kBoxes[] = {RangeBox::Start, RangeBox::End};

// Start and End as indexes into m_rangeTexts and m_rangeBars, and into the boxes' object names.
std::size_t Index(RangeBox box) {
    return box == RangeBox::Start ? 0 : 1;
}

} // namespace

MaxChiDialog::MaxChiDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_range(LocusLength(1)) {
    setObjectName(QStringLiteral("frmMaxChi"));
    setWindowTitle(QStringLiteral("Maximum Chi Squared Test"));
    const Workspace& ws = session.ws;

    m_locus = new QComboBox;
    m_locus->setObjectName(QStringLiteral("cmbLocus"));
    for (int l = 1; l <= ws.NumLoci; ++l)
        m_locus->addItem(ToQt(ws.LocusNames(l)));
    auto* locusLabel = new QLabel(QStringLiteral("&Locus:"));
    locusLabel->setObjectName(QStringLiteral("lblLocus"));
    locusLabel->setBuddy(m_locus);

    // The test. The derived allele's list is offered only with the derived test.
    auto* testFrame = new QGroupBox(QStringLiteral("Select Test"));
    testFrame->setObjectName(QStringLiteral("fraTest"));
    m_twoSequences = new QRadioButton(QStringLiteral("2 Sequences"));
    m_twoSequences->setObjectName(QStringLiteral("optTest_1"));
    m_twoSequences->setChecked(true);
    m_derived = new QRadioButton(QStringLiteral("2 Parental, 1 Derived"));
    m_derived->setObjectName(QStringLiteral("optTest_0"));
    auto* testColumn = new QVBoxLayout(testFrame);
    testColumn->addWidget(m_twoSequences);
    testColumn->addWidget(m_derived);
    // The two buttons share a group box and exclude each other, so switching either way toggles
    // m_derived and this one connection covers both.
    connect(m_derived, &QRadioButton::toggled, this, &MaxChiDialog::ShowTest);

    auto* sequencesGrid = new QGridLayout;
    sequencesGrid->addWidget(locusLabel, 0, 0);
    sequencesGrid->addWidget(m_locus, 0, 1);
    for (std::size_t k = 0; k < m_sequences.size(); ++k) {
        m_sequences[k] = new QComboBox;
        m_sequences[k]->setObjectName(QStringLiteral("cmbSeq_%1").arg(k));
        m_sequences[k]->setMinimumContentsLength(10);
        // A list of hundreds of alleles scrolls rather than filling the screen.
        m_sequences[k]->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        m_sequences[k]->setMaxVisibleItems(20);
        m_sequenceLabels[k] = new QLabel(QString::fromLatin1(kSequenceCaptions[k]));
        m_sequenceLabels[k]->setObjectName(QStringLiteral("lblSeq_%1").arg(k));
        m_sequenceLabels[k]->setBuddy(m_sequences[k]);
        sequencesGrid->addWidget(m_sequenceLabels[k], static_cast<int>(k) + 1, 0);
        sequencesGrid->addWidget(m_sequences[k], static_cast<int>(k) + 1, 1);
    }
    sequencesGrid->setColumnStretch(1, 1);

    // The range: each box with a scroll bar beside it.
    auto* rangeFrame = new QGroupBox(QStringLiteral("Analysis Range"));
    rangeFrame->setObjectName(QStringLiteral("fraRange"));
    auto* rangeRow = new QHBoxLayout(rangeFrame);
    auto* nucleotide = new QLabel(QStringLiteral("Nucleotide"));
    nucleotide->setObjectName(QStringLiteral("lblNucleotide"));
    rangeRow->addWidget(nucleotide);
    for (const RangeBox box : kBoxes) {
        const std::size_t k = Index(box);
        auto* text = new QLineEdit;
        text->setObjectName(QStringLiteral("txtRange_%1").arg(k));
        // Wide enough for six digits and a little padding.
        text->setFixedWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        text->setAlignment(Qt::AlignRight);
        // textEdited fires only on the user's edits, not on ShowRange's setText, so writing a box
        // back does not call Typed again.
        connect(text, &QLineEdit::textEdited, this,
                [this, box](const QString& typed) { Typed(box, typed); });
        auto* bar = new NumberScrollBar;
        bar->setObjectName(QStringLiteral("vscRange_%1").arg(k));
        bar->setFixedHeight(text->sizeHint().height());
        connect(bar, &NumberScrollBar::numberChanged, this,
                [this, box](int value) { BarMoved(box, value); });
        m_rangeTexts[k] = text;
        m_rangeBars[k] = bar;
        // The row reads: Nucleotide, start box and bar, to, end box and bar.
        if (k == 1) {
            auto* to = new QLabel(QStringLiteral("to"));
            to->setObjectName(QStringLiteral("lblTo"));
            rangeRow->addWidget(to);
        }
        rangeRow->addWidget(text);
        rangeRow->addWidget(bar);
    }
    rangeRow->addStretch(1);

    auto* trialsFrame = new QGroupBox(QStringLiteral("Trials"));
    trialsFrame->setObjectName(QStringLiteral("fraTrials"));
    auto* trialsRow = new QHBoxLayout(trialsFrame);
    for (std::size_t k = 0; k < m_trials.size(); ++k) {
        m_trials[k] = new QRadioButton(QString::fromLatin1(kTrialCaptions[k]));
        m_trials[k]->setObjectName(QStringLiteral("optTrials_%1").arg(k));
        trialsRow->addWidget(m_trials[k]);
    }
    // Every opening starts at 100 trials.
    m_trials[0]->setChecked(true);
    trialsRow->addStretch(1);

    QHBoxLayout* buttons =
        MakeDialogButtons(this, QStringLiteral("&OK"), QStringLiteral("&Cancel")).row;

    auto* left = new QVBoxLayout;
    left->addLayout(sequencesGrid);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(testFrame);
    right->addWidget(rangeFrame);
    right->addWidget(trialsFrame);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the list is filled, so adding the items does not call ShowLocus; the
    // explicit call below shows the first locus instead.
    connect(m_locus, &QComboBox::currentIndexChanged, this, &MaxChiDialog::ShowLocus);
    ShowLocus(m_locus->currentIndex());
    ShowTest();
}

int MaxChiDialog::LocusLength(int l) const {
    const Workspace& ws = m_session.ws;
    return l >= 1 && l <= ws.NumLoci && l <= ws.LocusSeqLength.Size() ? ws.LocusSeqLength(l) : 0;
}

void MaxChiDialog::ShowLocus(int index) {
    // A list with no current item (-1) is read as locus 1, the same as index 0.
    const int l = std::max(index, 0) + 1;
    QStringList entries;
    for (const std::string& entry : MaxChi::AlleleEntries(m_session.ws, l))
        entries << ToQt(entry);
    for (QComboBox* list : m_sequences) {
        list->clear();
        list->addItems(entries);
        // Each list starts on its first allele, or on none when the locus has none.
        list->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    }
    // A new locus discards any range typed for the old one.
    m_range = MaxChi::RangeControls(LocusLength(l));
    ShowRange();
}

void MaxChiDialog::ShowTest() {
    const bool derived = m_derived->isChecked();
    m_sequences[2]->setEnabled(derived);
    m_sequenceLabels[2]->setEnabled(derived);
}

void MaxChiDialog::Typed(RangeBox box, const QString& text) {
    // RangeControls decides how much of the typed text it keeps; ShowRange writes that back, so
    // rejected characters disappear from the box.
    m_range.Type(box, FromQt(text));
    ShowRange();
    QLineEdit* typed = m_rangeTexts[Index(box)];
    // The cursor goes after the last character of whatever text the box now holds.
    typed->setCursorPosition(static_cast<int>(typed->text().size()));
}

void MaxChiDialog::BarMoved(RangeBox box, int value) {
    m_range.MoveBar(box, value);
    ShowRange();
}

void MaxChiDialog::ShowRange() {
    for (const RangeBox box : kBoxes) {
        const std::size_t k = Index(box);
        NumberScrollBar* bar = m_rangeBars[k];
        // Blocked so that setting the bar's range and number does not emit numberChanged and
        // re-enter BarMoved.
        const QSignalBlocker quiet(bar);
        const MaxChi::BarRange range = m_range.Bar(box);
        bar->SetNumberRange(range.low, range.high);
        bar->SetNumber(m_range.BarValue(box));
        QLineEdit* text = m_rangeTexts[k];
        const QString shown = ToQt(m_range.Text(box));
        // A box whose text is unchanged is left alone, keeping its cursor and selection.
        if (text->text() != shown)
            text->setText(shown);
    }
}

MaxChi::MaxChiOptions MaxChiDialog::Options() const {
    MaxChi::MaxChiOptions options;
    const Workspace& ws = m_session.ws;
    const int l = std::max(m_locus->currentIndex(), 0) + 1;
    // With no loci the index -1 maps to locus 1, and this check keeps a missing name from being
    // read.
    if (l <= ws.NumLoci)
        options.locus = ws.LocusNames(l);
    options.test = m_derived->isChecked() ? MaxChi::Test::Derived : MaxChi::Test::TwoSequences;
    // Allele numbers are 1-based positions in the lists, and an empty list gives 1; d is filled
    // whichever test is chosen.
    options.a = std::max(m_sequences[0]->currentIndex(), 0) + 1;
    options.b = std::max(m_sequences[1]->currentIndex(), 0) + 1;
    options.d = std::max(m_sequences[2]->currentIndex(), 0) + 1;
    // Start and end come from the texts the range controls hold, as RangeValue reads them.
    options.start = MaxChi::RangeValue(m_range.Text(RangeBox::Start));
    options.end = MaxChi::RangeValue(m_range.Text(RangeBox::End));
    for (std::size_t k = 0; k < m_trials.size(); ++k)
        if (m_trials[k]->isChecked())
            options.trials = kTrials[k];
    return options;
}

void MaxChiDialog::accept() {
    // A problem is shown and the dialog stays open so the user can correct it.
    if (const auto problem = MaxChi::CheckOptions(m_session.ws, Options())) {
        m_session.ui.ShowMessage(*problem);
        return;
    }
    QDialog::accept();
}
