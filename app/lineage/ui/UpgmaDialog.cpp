/*
 * Builds the UPGMA options dialog and reads the choice back. The constructor sets the two check
 * boxes from UPGMA::DefaultOptions and from whether the workspace has STs. Options turns the
 * boxes' state into UpgmaOptions for the analysis. Nothing is kept between openings, so each new
 * dialog starts again from the defaults.
 */
#include "lineage/ui/UpgmaDialog.h"

#include "core/Workspace.h"
#include "core/ui/DialogButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UpgmaDialog::UpgmaDialog(const Workspace& ws, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUPGMA"));
    setWindowTitle(QStringLiteral("UPGMA"));

    auto* text = new QLabel(QStringLiteral("The tree may be drawn with sequence types (STs) and / "
                                           "or allelic profiles, along with strain names."));
    text->setObjectName(QStringLiteral("lblInfo"));
    text->setWordWrap(true);
    auto* please = new QLabel(QStringLiteral("Please select which options you wish to include."));
    please->setObjectName(QStringLiteral("lblSelect"));
    please->setWordWrap(true);

    const UPGMA::UpgmaOptions start = UPGMA::DefaultOptions(ws);
    m_st = new QCheckBox(QStringLiteral("Include &STs"));
    m_st->setObjectName(QStringLiteral("chkST"));
    m_st->setChecked(start.includeST);
    // The box is disabled when the workspace has no STs, but it may still show the default's tick,
    // which Options ignores through its isEnabled test.
    m_st->setEnabled(ws.IncludeST);
    m_profiles = new QCheckBox(QStringLiteral("Include &Profiles"));
    m_profiles->setObjectName(QStringLiteral("chkProfiles"));
    m_profiles->setChecked(start.includeProfiles);

    auto* frame = new QGroupBox(QStringLiteral("Display Options"));
    frame->setObjectName(QStringLiteral("fraOptions"));
    auto* boxes = new QVBoxLayout(frame);
    boxes->addWidget(m_st);
    boxes->addWidget(m_profiles);

    QHBoxLayout* buttons =
        MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Cancel")).row;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(please);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

UPGMA::UpgmaOptions UpgmaDialog::Options() const {
    UPGMA::UpgmaOptions options;
    // Both tests are needed: with ws.IncludeST false, a ticked but disabled box still gives
    // includeST false.
    options.includeST = m_st->isEnabled() && m_st->isChecked();
    options.includeProfiles = m_profiles->isChecked();
    return options;
}
