/*
 * A modal dialog that edits the species settings held in the session: it picks the current
 * species, adds and removes species, and adds, removes and reorders the loci. Each handler runs
 * its change inside TrapErrors under a handler name, calls into m_session.species and then
 * Refresh. Refresh rebuilds both lists from the session instead of editing the widgets in place.
 * Every way of closing passes through done, which asks SpeciesConfig whether the dialog may end.
 */
#include "workbench/SpeciesDialog.h"

#include "core/CommandRunner.h"
#include "core/Session.h"
#include "core/ui/TextConvert.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Returns the same widget with the type it was given, so creating and naming a widget fit in one
// expression.
template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* Hint(const char* text, const char* name) {
    auto* label = Named(new QLabel(QString::fromLatin1(text)), name);
    label->setWordWrap(true);
    return label;
}

// An Add button is offered only while its field holds text, and then Enter presses it.
void FollowField(QLineEdit* field, QPushButton* button) {
    // Starts disabled because a new field is empty, and textChanged fires only when the text later
    // changes.
    button->setEnabled(false);
    QObject::connect(field, &QLineEdit::textChanged, button, [button](const QString& text) {
        button->setEnabled(!text.isEmpty());
        // Typing "x" into txtLocus enables A&dd and makes it the default button, so Enter presses
        // it; erasing the text undoes both.
        button->setDefault(!text.isEmpty());
    });
}

} // namespace

SpeciesDialog::SpeciesDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmSpecies"));
    setWindowTitle(QStringLiteral("Select Species"));

    // Not editable: species are only chosen from the list, and new names come through txtSpecies.
    m_species = Named(new QComboBox, "cboSpecies");
    m_species->setEditable(false);
    m_species->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_newSpecies = Named(new QLineEdit, "txtSpecies");
    m_addSpecies = Named(new QPushButton(QStringLiteral("&Add")), "cmdAddSpecies");
    auto* removeSpecies =
        Named(new QPushButton(QStringLiteral("Remove Species")), "cmdRemoveSpecies");
    m_newLocus = Named(new QLineEdit, "txtLocus");
    m_newLocus->setToolTip(QStringLiteral("Max 8 characters"));
    m_newLocus->setPlaceholderText(QStringLiteral("Max 8 characters"));
    m_addLocus = Named(new QPushButton(QStringLiteral("A&dd")), "cmdAddLocus");
    auto* removeLocus = Named(new QPushButton(QStringLiteral("Remove Locus")), "cmdRemoveLocus");
    m_loci = Named(new QListWidget, "lstLoci");
    m_numLoci = Named(new QLabel, "lblNumLoci");
    auto* up = Named(new QPushButton, "cmdUp");
    auto* down = Named(new QPushButton, "cmdDown");
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    up->setToolTip(QStringLiteral("Change locus order"));
    down->setToolTip(QStringLiteral("Change locus order"));
    m_done = Named(new QPushButton(QStringLiteral("Do&ne")), "cmdDone");
    // With autoDefault off on every button, Enter does not press whichever button has focus; only
    // a button that FollowField made default takes it.
    for (QPushButton* b : {m_addSpecies, removeSpecies, m_addLocus, removeLocus, up, down, m_done})
        b->setAutoDefault(false);
    FollowField(m_newSpecies, m_addSpecies);
    FollowField(m_newLocus, m_addLocus);

    // Species on the left, loci on the right.
    auto* speciesBox = new QVBoxLayout;
    speciesBox->addWidget(Named(new QLabel(QStringLiteral("Species:")), "lblSpecies"));
    speciesBox->addWidget(m_species);
    speciesBox->addWidget(removeSpecies, 0, Qt::AlignLeft);
    speciesBox->addSpacing(12);
    speciesBox->addWidget(Hint("To add a new species, enter its name in the text box and click "
                               "Add.",
                               "lblSpeciesHint"));
    auto* addSpeciesRow = new QHBoxLayout;
    addSpeciesRow->addWidget(m_newSpecies, 1);
    addSpeciesRow->addWidget(m_addSpecies);
    speciesBox->addLayout(addSpeciesRow);
    speciesBox->addStretch(1);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(Named(new QLabel(QStringLiteral("Number of Loci:")), "lblNumLociCaption"));
    countRow->addWidget(m_numLoci);
    countRow->addStretch(1);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_loci, 1);
    listRow->addLayout(arrows);
    auto* addLocusRow = new QHBoxLayout;
    addLocusRow->addWidget(m_newLocus, 1);
    addLocusRow->addWidget(m_addLocus);

    auto* lociBox = new QVBoxLayout;
    lociBox->addWidget(Named(new QLabel(QStringLiteral("Loci Names:")), "lblLoci"));
    lociBox->addLayout(listRow, 1);
    lociBox->addWidget(Hint("Change locus order with the arrow buttons", "lblOrderHint"));
    lociBox->addLayout(countRow);
    lociBox->addWidget(removeLocus, 0, Qt::AlignLeft);
    lociBox->addSpacing(12);
    lociBox->addWidget(
        Hint("To add a new locus, enter its name in the text box and click Add.", "lblLocusHint"));
    lociBox->addLayout(addLocusRow);

    auto* columns = new QHBoxLayout;
    columns->addLayout(speciesBox, 1);
    columns->addSpacing(16);
    columns->addLayout(lociBox, 1);
    auto* doneRow = new QHBoxLayout;
    doneRow->addStretch(1);
    doneRow->addWidget(m_done);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(doneRow);
    resize(560, 380);

    // activated is sent only on the user's choice, not by the clear and setCurrentIndex calls in
    // Refresh, so rebuilding the list does not call SpeciesPicked again.
    connect(m_species, &QComboBox::activated, this, &SpeciesDialog::SpeciesPicked);
    connect(m_addSpecies, &QPushButton::clicked, this, &SpeciesDialog::AddSpecies);
    connect(removeSpecies, &QPushButton::clicked, this, &SpeciesDialog::RemoveSpecies);
    connect(m_addLocus, &QPushButton::clicked, this, &SpeciesDialog::AddLocus);
    connect(removeLocus, &QPushButton::clicked, this, &SpeciesDialog::RemoveLocus);
    connect(up, &QPushButton::clicked, this, [this] { MoveLocus(true); });
    connect(down, &QPushButton::clicked, this, [this] { MoveLocus(false); });
    // accept calls the virtual done below, so Done is held to the same check as Escape and the
    // close box.
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    // Runs after every widget exists, because Refresh fills them.
    TrapErrors(m_session.ui, "frmSpecies.Form_Load", [this] {
        m_session.species.EnsureLoaded();
        Refresh();
    });
}

// Clears and refills both lists. The current species is matched regardless of case
// (MatchFixedString); a name not in the list gives index -1, so nothing is shown as selected.
void SpeciesDialog::Refresh(int selectedLocusRow) {
    const SpeciesConfig& species = m_session.species;
    m_species->clear();
    for (const auto& name : species.SpeciesList())
        m_species->addItem(ToQt(name));
    m_species->setCurrentIndex(m_species->findText(ToQt(species.Current()), Qt::MatchFixedString));
    m_loci->clear();
    for (const auto& locus : m_session.ws.LocusNames)
        m_loci->addItem(ToQt(locus));
    // The count comes from NumLociLabel, not from the number of rows in lstLoci.
    m_numLoci->setText(QString::number(species.NumLociLabel()));
    // A row outside the list is ignored: with 5 loci, 5 or -1 leaves nothing selected.
    if (selectedLocusRow >= 0 && selectedLocusRow < m_loci->count())
        m_loci->setCurrentRow(selectedLocusRow);
}

void SpeciesDialog::SpeciesPicked(int index) {
    TrapErrors(m_session.ui, "frmSpecies.cboSpecies_Click", [&] {
        const std::string name = FromQt(m_species->itemText(index));
        // Picking the species already shown only refreshes, without calling Select.
        if (name != m_session.species.Current())
            m_session.species.Select(name);
        Refresh();
    });
}

void SpeciesDialog::AddSpecies() {
    TrapErrors(m_session.ui, "frmSpecies.cmdAddSpecies_Click", [&] {
        if (m_newSpecies->text().isEmpty())
            return;
        // The field is cleared only when AddSpecies reports success, so a rejected name stays
        // there to be edited.
        if (m_session.species.AddSpecies(FromQt(m_newSpecies->text())))
            m_newSpecies->clear();
        Refresh();
    });
}

void SpeciesDialog::RemoveSpecies() {
    TrapErrors(m_session.ui, "frmSpecies.cmdRemoveSpecies_Click", [&] {
        m_session.species.RemoveSpecies();
        Refresh();
    });
}

void SpeciesDialog::AddLocus() {
    TrapErrors(m_session.ui, "frmSpecies.cmdAddLocus_Click", [&] {
        if (m_newLocus->text().isEmpty())
            return;
        // The text is cleared only when AddLocus succeeds and NumLoci changed: with 7 loci before
        // and 7 after, the text stays even if AddLocus returned true.
        const int before = m_session.ws.NumLoci;
        if (m_session.species.AddLocus(FromQt(m_newLocus->text())) &&
            m_session.ws.NumLoci != before)
            m_newLocus->clear();
        Refresh();
    });
}

void SpeciesDialog::RemoveLocus() {
    TrapErrors(m_session.ui, "frmSpecies.cmdRemoveLocus_Click", [&] {
        const int row = m_loci->currentRow();
        // The list can have a current row while nothing is selected, so both checks are needed
        // before removing by row.
        if (row < 0 || m_loci->selectedItems().isEmpty())
            return;
        m_session.species.RemoveLocus(row);
        Refresh();
    });
}

void SpeciesDialog::MoveLocus(bool up) {
    TrapErrors(m_session.ui, up ? "frmSpecies.cmdUp_Click" : "frmSpecies.cmdDown_Click", [&] {
        const int row = m_loci->currentRow();
        if (row < 0 || m_loci->selectedItems().isEmpty())
            return;
        // The row the move returns becomes the row Refresh selects, so the moved locus stays
        // selected after the list is rebuilt.
        Refresh(up ? m_session.species.MoveLocusUp(row) : m_session.species.MoveLocusDown(row));
    });
}

// Done, the close box and Escape all end the same way: only with at least one locus, and the
// dialog's state is then read again from the settings file at its next use.
void SpeciesDialog::done(int result) {
    // Starts false, so if Done does not complete and the trap catches the error, the dialog stays
    // open.
    bool canClose = false;
    TrapErrors(m_session.ui, "frmSpecies.cmdDone_Click",
               [&] { canClose = m_session.species.Done(); });
    // The base done, which closes the dialog and sets its result, runs only once
    // SpeciesConfig::Done agrees.
    if (canClose)
        QDialog::done(result);
}
