/*
 * Builds the Sawyer's test dialog from choices remembered across openings and turns its state back
 * into such choices. Loci are remembered by the names the user unchecked: a box starts unchecked
 * when its locus's name is in the remembered list, matched with SameText, while names that belong
 * to no locus of the current data are set aside and handed back unchanged by Choices. The side
 * column holds the instructions, the trials, the fragment kinds and the buttons; Options gives the
 * test's input, and accept checks it before closing.
 */
#include "recombination/ui/SawyersDialog.h"

#include "core/Session.h"
#include "core/TextCase.h"
#include "core/ui/DialogButtons.h"
#include "core/ui/TextConvert.h"
#include "recombination/ui/LocusBoxColumn.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Parallel to kTrialCaptions and m_trials; a remembered count is matched against these values.
constexpr int kTrials[] = {1000, 5000, 10000};
const char* const kTrialCaptions[] = {"&1,000", "&5,000", "1&0,000"};

constexpr int kSideWidthTwips = 4800;

// Names compare with SameText, the same test used for the remembered cleared loci.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return SameText(n, name); });
}

} // namespace

SawyersDialog::SawyersDialog(Session& session, const SawyersChoices& start, QWidget* parent)
    : QDialog(parent), m_session(session), m_otherCleared(start.clearedLoci) {
    setObjectName(QStringLiteral("frmSawyers"));
    setWindowTitle(QStringLiteral("Sawyer's Test"));
    const Workspace& ws = session.ws;

    for (int l = 1; l <= ws.NumLoci; ++l)
        m_names.push_back(ws.LocusNames(l));
    const std::vector<std::string>& names = m_names;
    m_loci = new LocusBoxColumn(names, kOffsetTwips, this);
    // Loci of another species keep their state for when that species comes back.
    std::erase_if(m_otherCleared, [&](const std::string& n) { return Contains(names, n); });
    for (int i = 1; i <= m_loci->Count(); ++i)
        m_loci->Box(i)->setChecked(!Contains(start.clearedLoci, names[std::size_t(i - 1)]));

    auto* select = new QLabel(QStringLiteral("Select loci and number of trials"), this);
    select->setObjectName(QStringLiteral("lblSelect"));
    select->setWordWrap(true);

    auto* side = new QWidget(this);
    auto* instructions =
        new QLabel(QStringLiteral("The Sawyer's Test is computationally intensive "
                                  "and may take a long time (depending on the number of trials "
                                  "run).  You may, "
                                  "therefore, not wish to perform it on all loci in one go."));
    instructions->setObjectName(QStringLiteral("lblInstructions"));
    instructions->setWordWrap(true);

    auto* trialsFrame = new QGroupBox(QStringLiteral("Number of trials"));
    trialsFrame->setObjectName(QStringLiteral("fraTrials"));
    auto* trialsRow = new QHBoxLayout(trialsFrame);
    for (std::size_t k = 0; k < m_trials.size(); ++k) {
        m_trials[k] = new QRadioButton(QString::fromLatin1(kTrialCaptions[k]));
        m_trials[k]->setObjectName(QStringLiteral("optTrials_%1").arg(k));
        // Only the button whose count equals the remembered one is checked.
        m_trials[k]->setChecked(kTrials[k] == start.trials);
        trialsRow->addWidget(m_trials[k]);
    }
    // A remembered count the dialog does not offer (never from the dialog itself): its default.
    if (std::none_of(m_trials.begin(), m_trials.end(), [](auto* o) { return o->isChecked(); }))
        m_trials[2]->setChecked(true);
    trialsRow->addStretch(1);

    auto* fragmentsFrame = new QGroupBox(QStringLiteral("Fragments"));
    fragmentsFrame->setObjectName(QStringLiteral("fraFrag"));
    auto* fragmentsRow = new QHBoxLayout(fragmentsFrame);
    m_fragments[0] = new QCheckBox(QStringLiteral("Con&densed"));
    m_fragments[1] = new QCheckBox(QStringLiteral("&Uncondensed"));
    m_fragments[0]->setChecked(start.condensed);
    m_fragments[1]->setChecked(start.uncondensed);
    for (std::size_t k = 0; k < m_fragments.size(); ++k) {
        m_fragments[k]->setObjectName(QStringLiteral("ChkFrag_%1").arg(k));
        fragmentsRow->addWidget(m_fragments[k]);
    }
    fragmentsRow->addStretch(1);

    QHBoxLayout* buttons =
        MakeDialogButtons(this, QStringLiteral("&Proceed"), QStringLiteral("&Cancel")).row;

    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(instructions);
    column->addWidget(trialsFrame);
    column->addWidget(fragmentsFrame);
    column->addStretch(1);
    column->addLayout(buttons);

    // Runs last: it measures the label and the side column, so all their contents must already be
    // in place.
    LayOutLocusDialog(this, m_loci, select, side, kSideWidthTwips);
}

Sawyers::SawyersOptions SawyersDialog::Options() const {
    Sawyers::SawyersOptions options;
    std::vector<std::string> loci;
    // Loci come in box order, which is the workspace's locus order.
    for (int i = 1; i <= m_loci->Count(); ++i)
        if (m_loci->Box(i)->isChecked())
            loci.push_back(m_names[static_cast<std::size_t>(i - 1)]);
    options.loci = std::move(loci);
    for (std::size_t k = 0; k < m_trials.size(); ++k)
        if (m_trials[k]->isChecked())
            options.trials = kTrials[k];
    options.condensed = m_fragments[0]->isChecked();
    options.uncondensed = m_fragments[1]->isChecked();
    return options;
}

SawyersChoices SawyersDialog::Choices() const {
    const Sawyers::SawyersOptions options = Options();
    SawyersChoices choices;
    // Other data's cleared names come first, then this data's unchecked loci; a locus checked
    // again drops out of the list.
    choices.clearedLoci = m_otherCleared;
    choices.trials = options.trials;
    choices.condensed = options.condensed;
    choices.uncondensed = options.uncondensed;
    for (int i = 1; i <= m_loci->Count(); ++i)
        if (!m_loci->Box(i)->isChecked())
            choices.clearedLoci.push_back(m_names[static_cast<std::size_t>(i - 1)]);
    return choices;
}

void SawyersDialog::accept() {
    // The test's options are checked, not the remembered choices; a problem keeps the dialog open.
    if (const auto problem = Sawyers::CheckOptions(m_session.ws, Options())) {
        m_session.ui.ShowMessage(*problem);
        return;
    }
    QDialog::accept();
}
