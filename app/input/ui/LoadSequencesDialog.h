#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct Session;

// The sequence dialog (frmLoadSeq): in multi-locus mode one FASTA file per locus of the species,
// chosen row by row in two linked lists (loci and files) and saved for the species at once; in
// conversion mode one file of one locus whose name the user types.
class LoadSequencesDialog : public QDialog {
    Q_OBJECT
public:
    LoadSequencesDialog(Session& session, QWidget* parent = nullptr);

    enum class Mode { MultiLocus, Conversion };
    void SetMode(Mode mode);

    // The buttons' operations. The Browse buttons take the chosen path (the file dialog is
    // theirs); an empty path is a cancelled dialog and changes nothing.
    void BrowseMulti(const QString& path);
    void BrowseSingle(const QString& path);
    void LoadSingle();
    void LoadMulti();

    // The file list as the dialog holds it, one entry per locus.
    const std::vector<std::string>& Files() const { return m_files; }

    static QString FileFilters();

private:
    void LocusRowChanged(int row);
    void FileRowChanged(int row);
    void ShowFiles();
    void FileNameEdited(const QString& text);

    Session& m_session;
    std::vector<std::string> m_files;
    QRadioButton* m_optMulti;
    QRadioButton* m_optSingle;
    QGroupBox* m_frameMulti;
    QGroupBox* m_frameSingle;
    QListWidget* m_loci;
    QListWidget* m_fileList;
    QPushButton* m_browseMulti;
    QPushButton* m_load2;
    QLineEdit* m_locusName;
    QLineEdit* m_fileName;
    QPushButton* m_browse;
    QPushButton* m_load1;
};
