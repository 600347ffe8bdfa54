#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct Session;

// "Select Species": chooses the current species and edits the species and their ordered loci.
// Every change is written to the settings file at once; there is no cancel. The dialog closes
// only while the species has at least one locus.
class SpeciesDialog : public QDialog {
    Q_OBJECT
public:
    SpeciesDialog(Session& session, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void Refresh(int selectedLocusRow = -1);
    void SpeciesPicked(int index);
    void AddSpecies();
    void RemoveSpecies();
    void AddLocus();
    void RemoveLocus();
    void MoveLocus(bool up);
    // Runs an operation of the dialog under the error trap.

    Session& m_session;
    QComboBox* m_species;
    QLineEdit* m_newSpecies;
    QPushButton* m_addSpecies;
    QLineEdit* m_newLocus;
    QPushButton* m_addLocus;
    QListWidget* m_loci;
    QLabel* m_numLoci;
    QPushButton* m_done;
};
