#pragma once

#include "recombination/MaxChi.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class NumberScrollBar;
struct Session;

// The maximum chi-squared dialog (frmMaxChi): the locus, the test (two sequences, or two parents
// and a derived allele), the alleles, the nucleotide range as two boxes with scroll bars, and the
// number of trials. Each opening starts from the first locus and its whole length. The range
// boxes keep to digits and to a start below the end within the locus (MaxChi::RangeControls);
// OK checks the choices and shows what is wrong while the dialog stays open.
class MaxChiDialog : public QDialog {
    Q_OBJECT
public:
    explicit MaxChiDialog(Session& session, QWidget* parent = nullptr);

    // The choice as the test takes it.
    MaxChi::MaxChiOptions Options() const;

    void accept() override;

private:
    // A locus was chosen (PopulateCombiBoxes): its allele lists, its whole length as the range.
    void ShowLocus(int index);
    void ShowTest();
    void Typed(MaxChi::RangeBox box, const QString& text);
    void BarMoved(MaxChi::RangeBox box, int value);
    // The boxes and bars as the range controls hold them.
    void ShowRange();
    int LocusLength(int l) const;

    Session& m_session;
    QComboBox* m_locus;
    std::array<QComboBox*, 3> m_sequences{};
    std::array<QLabel*, 3> m_sequenceLabels{};
    QRadioButton* m_twoSequences;
    QRadioButton* m_derived;
    std::array<QLineEdit*, 2> m_rangeTexts{};
    std::array<NumberScrollBar*, 2> m_rangeBars{};
    std::array<QRadioButton*, 3> m_trials{};
    MaxChi::RangeControls m_range;
};
