/*
 * Runs the sequence-loading dialog in two modes chosen by a radio pair. In multi-locus mode, each
 * locus row pairs with a file row held in m_files; in conversion mode, one file is loaded under a
 * typed locus name. SetMode enables only the chosen mode's frame. The locus and file lists keep
 * the same row and scroll position through each other's signals, with QSignalBlocker stopping
 * echoes. Browsing only edits m_files or the file field. The Load buttons pass these to LoadData
 * inside RunDialogWork, and the dialog closes only when a load succeeds.
 */
#include "input/ui/LoadSequencesDialog.h"

#include "core/CommandRunner.h"
#include "core/Session.h"
#include "core/ui/DialogWork.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/TextConvert.h"
#include "input/LoadData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Per-item scrolling makes each scroll bar's value a row index, so copying one list's value to the
// other lines up the same rows.
QListWidget* MakeList(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(QLatin1String(name));
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Not auto-default, so a focused button does not catch Enter. The single-file Load button becomes
// the default only while a file name is typed.
QPushButton* MakeButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Databases publish allele files as .tfa, often gzip-compressed; the loader reads them all.
QString LoadSequencesDialog::FileFilters() {
    return QStringLiteral("FASTA Sequence Files (*.fas *.fasta *.tfa *.nt *.seq *.fas.gz "
                          "*.fasta.gz *.tfa.gz);;All Files (*)");
}

LoadSequencesDialog::LoadSequencesDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmLoadSeq"));
    setWindowTitle(QStringLiteral("Load Allele Sequences"));
    const Workspace& ws = session.ws;

    // The two modes: an option pair, the first for multi-locus analysis.
    auto* frameMode = new QGroupBox(QStringLiteral("Analysis Mode"));
    frameMode->setObjectName(QStringLiteral("frameMode"));
    m_optMulti = new QRadioButton(QStringLiteral("&Multi-Locus Analysis"));
    m_optMulti->setObjectName(QStringLiteral("optAnalysis_0"));
    m_optSingle = new QRadioButton(QStringLiteral("&Sequence File Conversion"));
    m_optSingle->setObjectName(QStringLiteral("optAnalysis_1"));
    auto* modeLayout = new QHBoxLayout(frameMode);
    modeLayout->addWidget(m_optMulti);
    modeLayout->addWidget(m_optSingle);

    m_frameMulti = new QGroupBox(QStringLiteral("Multi-Locus Analysis"));
    m_frameMulti->setObjectName(QStringLiteral("frameMultiLocus"));
    auto* species = new QLabel(QStringLiteral("Species: ") + ToQt(ws.CurrentSpecies));
    species->setObjectName(QStringLiteral("lblSpecies"));
    m_loci = MakeList("lstLoci");
    m_fileList = MakeList("LstFiles");
    m_browseMulti = MakeButton(QStringLiteral("&Browse"), "cmdBrowseMulti");
    m_load2 = MakeButton(QStringLiteral("&Load"), "cmdLoad2");
    auto* multiLayout = new QGridLayout(m_frameMulti);
    multiLayout->addWidget(species, 0, 0, 1, 2);
    multiLayout->addWidget(new QLabel(QStringLiteral("Sequence File Locations")), 1, 0, 1, 2);
    multiLayout->addWidget(m_loci, 2, 0);
    multiLayout->addWidget(m_fileList, 2, 1);
    multiLayout->setColumnStretch(1, 4);
    multiLayout->setColumnStretch(0, 1);
    auto* multiButtons = new QHBoxLayout;
    multiButtons->addStretch(1);
    multiButtons->addWidget(m_browseMulti);
    multiButtons->addWidget(m_load2);
    multiLayout->addLayout(multiButtons, 3, 0, 1, 2);

    m_frameSingle = new QGroupBox(QStringLiteral("Sequence File Conversion"));
    m_frameSingle->setObjectName(QStringLiteral("frameSingleLocus"));
    // The prompts are placeholders, not text, so that typing a name does not add to them.
    m_locusName = new QLineEdit;
    m_locusName->setPlaceholderText(QLatin1String(LoadData::kLocusNameHint));
    m_locusName->setObjectName(QStringLiteral("txtLocusName"));
    m_locusName->setToolTip(QStringLiteral("max 8 characters"));
    m_fileName = new QLineEdit;
    m_fileName->setObjectName(QStringLiteral("txtSeqFileName"));
    m_browse = MakeButton(QStringLiteral("&Browse"), "cmdBrowse");
    m_load1 = MakeButton(QStringLiteral("&Load"), "cmdLoad1");
    auto* nameLabel = new QLabel(QStringLiteral("Locus Name:"));
    nameLabel->setBuddy(m_locusName);
    auto* fileLabel = new QLabel(QStringLiteral("Sequence Filename:"));
    fileLabel->setBuddy(m_fileName);
    auto* singleLayout = new QGridLayout(m_frameSingle);
    singleLayout->addWidget(nameLabel, 0, 0);
    singleLayout->addWidget(m_locusName, 0, 1);
    singleLayout->addWidget(fileLabel, 1, 0);
    singleLayout->addWidget(m_fileName, 1, 1);
    auto* singleButtons = new QHBoxLayout;
    singleButtons->addStretch(1);
    singleButtons->addWidget(m_browse);
    singleButtons->addWidget(m_load1);
    singleLayout->addLayout(singleButtons, 2, 0, 1, 2);

    auto* cancel = MakeButton(QStringLiteral("&Cancel"), "cmdCancel");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameMode);
    layout->addWidget(m_frameMulti, 1);
    layout->addWidget(m_frameSingle);
    layout->addLayout(bottom);
    resize(sizeHint().width() * 2, sizeHint().height());

    // The dialog is filled when it opens and keeps its list while open, so a list longer than
    // the settings file can hold in one value still loads in this session.
    for (long l = 1; l <= ws.NumLoci; ++l)
        m_loci->addItem(ToQt(ws.LocusNames(l)));
    TrapErrors(m_session.ui, "frmLoadSeq.Form_Activate",
               [this] { m_files = LoadData::ReadFileList(m_session.ws); });
    // Adds one empty row per stored file, and ShowFiles fills in the paths. The row count follows
    // m_files, not the number of loci.
    for (std::size_t i = 0; i < m_files.size(); ++i)
        m_fileList->addItem(QString());
    ShowFiles();

    // A radio toggle also fires for the button being turned off, so only the button turned on sets
    // the mode.
    connect(m_optMulti, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetMode(Mode::MultiLocus);
    });
    connect(m_optSingle, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetMode(Mode::Conversion);
    });
    connect(m_loci, &QListWidget::currentRowChanged, this, &LoadSequencesDialog::LocusRowChanged);
    connect(m_fileList, &QListWidget::currentRowChanged, this,
            &LoadSequencesDialog::FileRowChanged);
    // Each scroll bar follows the other. QScrollBar emits valueChanged only when the value really
    // changes, so the two-way connection settles after one round.
    connect(m_loci->verticalScrollBar(), &QScrollBar::valueChanged, m_fileList->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_fileList->verticalScrollBar(), &QScrollBar::valueChanged, m_loci->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_fileName, &QLineEdit::textChanged, this, &LoadSequencesDialog::FileNameEdited);

    connect(m_browseMulti, &QPushButton::clicked, this, [this] {
        // Without a current locus row there is nothing to assign a file to, so the file chooser is
        // not opened.
        if (m_loci->currentRow() < 0)
            return;
        if (const auto path = FileDialogs::ChooseFileToOpen(
                this, QStringLiteral("Open FASTA sequence file"), FileFilters()))
            BrowseMulti(*path);
    });
    // Choosing a file loads nothing, so the file loaded before stays loaded until a load of the
    // new one succeeds.
    connect(m_browse, &QPushButton::clicked, this, [this] {
        if (const auto path = FileDialogs::ChooseFileToOpen(
                this, QStringLiteral("Open FASTA sequence file"), FileFilters()))
            BrowseSingle(*path);
    });
    connect(m_load1, &QPushButton::clicked, this, &LoadSequencesDialog::LoadSingle);
    connect(m_load2, &QPushButton::clicked, this, &LoadSequencesDialog::LoadMulti);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Refreshes the menus with the workspace's current DataState before rejecting.
        m_session.ui.MenuEnable(DataState::Of(m_session.ws));
        reject();
    });

    // Checked after the connections are made, so its toggled signal runs SetMode and enables the
    // multi-locus frame.
    m_optMulti->setChecked(true);
}

void LoadSequencesDialog::SetMode(Mode mode) {
    const bool multi = mode == Mode::MultiLocus;
    {
        // Blocked so that setting the buttons here does not re-enter SetMode through the toggled
        // handlers.
        const QSignalBlocker blockMulti(m_optMulti);
        const QSignalBlocker blockSingle(m_optSingle);
        m_optMulti->setChecked(multi);
        m_optSingle->setChecked(!multi);
    }
    m_frameMulti->setEnabled(multi);
    m_frameSingle->setEnabled(!multi);
    // The single-file Load stays disabled while the file field is empty, in either mode.
    m_load1->setEnabled(!m_fileName->text().isEmpty());
}

void LoadSequencesDialog::ShowFiles() {
    // Bounded by both the row count and m_files, so neither index runs past its container.
    for (int row = 0; row < m_fileList->count() && row < static_cast<int>(m_files.size()); ++row) {
        const QString path = PathToQt(m_files[static_cast<std::size_t>(row)]);
        m_fileList->item(row)->setText(path);
        m_fileList->item(row)->setToolTip(path);
    }
}

// The two lists move as one: the same row is selected and the same row is at the top.
void LoadSequencesDialog::LocusRowChanged(int row) {
    // Blocked so that moving the file list here does not run FileRowChanged and move the locus
    // list back.
    const QSignalBlocker block(m_fileList);
    m_fileList->setCurrentRow(row);
    m_fileList->verticalScrollBar()->setValue(m_loci->verticalScrollBar()->value());
}

void LoadSequencesDialog::FileRowChanged(int row) {
    // The mirror of LocusRowChanged, with the locus list blocked instead.
    const QSignalBlocker block(m_loci);
    m_loci->setCurrentRow(row);
    m_loci->verticalScrollBar()->setValue(m_fileList->verticalScrollBar()->value());
}

void LoadSequencesDialog::FileNameEdited(const QString& text) {
    // Makes Load the default button, so Enter loads, only while a file name is typed.
    m_load1->setEnabled(!text.isEmpty());
    m_load1->setDefault(!text.isEmpty());
}

void LoadSequencesDialog::BrowseMulti(const QString& path) {
    const int row = m_loci->currentRow();
    // m_files can be shorter than the locus list. A row past its end, or an empty path, changes
    // nothing.
    if (row < 0 || row >= static_cast<int>(m_files.size()) || path.isEmpty())
        return;
    // The choice is stored for the species by the load that succeeds with it, not here: the
    // settings keep a list that loads.
    m_files[static_cast<std::size_t>(row)] = PathFromQt(path);
    // Redraws the list so the new path shows in its row.
    ShowFiles();
}

void LoadSequencesDialog::BrowseSingle(const QString& path) {
    if (path.isEmpty())
        return;
    m_fileName->setText(path);
    // Puts the cursor at the end, so the file name rather than the folder shows in a short field.
    m_fileName->setCursorPosition(static_cast<int>(path.size()));
}

void LoadSequencesDialog::LoadSingle() {
    // Refused is the start value. If the work never sets outcome, the dialog stays open and
    // nothing changes.
    LoadData::SingleLocusOutcome outcome = LoadData::SingleLocusOutcome::Refused;
    const std::string file = PathFromQt(m_fileName->text());
    const std::string locus = FromQt(m_locusName->text());
    // The field contents are read before the work runs. outcome is captured by reference and read
    // after it.
    RunDialogWork(this, m_session.ui, "LoadData.LoadSingleLocus()", [&] {
        outcome = LoadData::LoadSingleLocusFile(m_session.ws, m_session.ui, file, locus);
        return true;
    });
    switch (outcome) {
    case LoadData::SingleLocusOutcome::NameMissing:
        m_locusName->setFocus();
        // Clearing the field lets the placeholder switch from the hint to the prompt asking for a
        // name.
        m_locusName->clear();
        m_locusName->setPlaceholderText(QLatin1String(LoadData::kLocusNamePrompt));
        break;
    case LoadData::SingleLocusOutcome::Loaded:
        accept();
        break;
    case LoadData::SingleLocusOutcome::Refused:
        // Stays open with the entries unchanged, so they can be corrected and loaded again.
        break;
    }
}

void LoadSequencesDialog::LoadMulti() {
    bool loaded = false;
    // Loads the dialog's own m_files, including choices not yet stored. The dialog closes only on
    // success.
    RunDialogWork(this, m_session.ui, "LoadData.LoadMultiLocus()", [&] {
        // Alleles of other lengths are aligned only when the user says so, per locus.
        loaded = LoadData::LoadSequenceFiles(m_session, m_files, LoadData::AlignLengths::Ask);
        return true;
    });
    if (loaded)
        accept();
}
