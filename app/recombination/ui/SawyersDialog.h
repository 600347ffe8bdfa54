#pragma once

#include "recombination/Sawyers.h"

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class LocusBoxColumn;
class QCheckBox;
class QRadioButton;
struct Session;

// What the Sawyer's dialog keeps between its uses while the program runs (never in the settings
// file): the trials, the fragment kinds, and the loci whose box the user cleared, by name, so
// that a locus the dialog has not shown before starts checked as every box does at first.
struct SawyersChoices {
    int trials = 10000;
    bool condensed = true;
    bool uncondensed = true;
    std::vector<std::string> clearedLoci;

    bool operator==(const SawyersChoices&) const = default;
};

// The Sawyer's test dialog (frmSawyers): a box for each locus of the species, the number of
// trials, the fragment kinds, the warning about the running time, Proceed and Cancel. Proceed
// checks the choices against the data (the message, and the dialog stays open, when they fail).
class SawyersDialog : public QDialog {
    Q_OBJECT
public:
    SawyersDialog(Session& session, const SawyersChoices& start, QWidget* parent = nullptr);

    // The choice as the test takes it, and as the dialog remembers it.
    Sawyers::SawyersOptions Options() const;
    SawyersChoices Choices() const;

    void accept() override;

    static constexpr int kOffsetTwips = 900;

private:
    Session& m_session;
    // The loci as the boxes show them: Proceed checks them against the data as it is then.
    std::vector<std::string> m_names;
    std::vector<std::string> m_otherCleared;
    LocusBoxColumn* m_loci;
    std::array<QRadioButton*, 3> m_trials{};
    std::array<QCheckBox*, 2> m_fragments{};
};
