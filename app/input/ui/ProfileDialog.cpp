/*
 * Shows a ProfileGrid member in an editable table through ProfileTableModel, and wires menus,
 * toolbar, buttons and the max-isolates field to operations on that grid. Each handler runs its
 * work inside TrapErrors with a named context, so a failure is reported through the session's UI
 * and does not escape the slot. Operations that can change the grid's columns or rows reset the
 * model and then call Relayout, which restores column widths and the grid's current cell. Paste,
 * the ST check box and the max field first copy the view's current cell into the grid for this
 * reason. Grid rows start at 1 and model rows at 0, hence the +1 and -1 wherever the two meet.
 */
#include "input/ui/ProfileDialog.h"

#include "core/CommandRunner.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/TextLines.h"
#include "core/ui/DialogWork.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/Icons.h"
#include "core/ui/TextConvert.h"
#include "core/ui/Units.h"
#include "input/LoadProfiles.h"
#include "input/TableSpecies.h"
#include "input/ui/ProfileTableModel.h"
#include "input/ui/ProfileTableView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Used by both the Open and the Save file dialogs.
const QString kFileFilters = QStringLiteral("Text Files (*.txt);;All Files (*)");

// Column widths in twips: the isolate and ST columns are wider than the allele columns.
constexpr int kNameColumnTwips = 1000;
// Relayout converts these to pixels; column 0, column 1 when ST is included, and every metadata
// column get the wider value.
constexpr int kLocusColumnTwips = 900;

} // namespace

// Also the status label's initial text.
QString ProfileDialog::StatusHint() {
    return QStringLiteral("Enter allelic profile data (load tab-delimited text file, paste from "
                          "clipboard, or enter from keyboard)");
}

// m_includeST is declared before m_grid, so it is already set when HeadingsFor reads it here;
// swapping the two declarations would build the headings from an uninitialised flag.
ProfileDialog::ProfileDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_includeST(Settings::ReadIncludeST(session.ws.IniPath)),
      m_grid(Settings::ReadMaxStrains(session.ws.IniPath),
             ProfileGrid::HeadingsFor(session.ws, m_includeST)) {
    setObjectName(QStringLiteral("frmLoadProf"));
    setWindowTitle(QStringLiteral("Load Allelic Profiles"));
    setSizeGripEnabled(true);

    // The model keeps a reference to m_grid, so it must not outlive this dialog.
    m_model = new ProfileTableModel(m_grid, this);
    m_table = new ProfileTableView;
    m_table->setObjectName(QStringLiteral("grdProfiles"));
    m_table->setModel(m_model);

    m_species = new QLabel(QStringLiteral("Species: ") + ToQt(session.ws.CurrentSpecies));
    m_species->setObjectName(QStringLiteral("lblSpecies"));
    m_chkST = new QCheckBox(QStringLiteral("Include &Sequence Types"));
    m_chkST->setObjectName(QStringLiteral("chkST"));
    m_chkST->setChecked(m_includeST);
    auto* maxLabel = new QLabel(QStringLiteral("Max number of isolates:"));
    maxLabel->setObjectName(QStringLiteral("lblMaxNumStrains"));
    m_maxField = new QLineEdit(QString::number(m_grid.MaxRows()));
    m_maxField->setObjectName(QStringLiteral("txtMaxNumStrains"));
    // Wide enough for six digits plus a small margin.
    m_maxField->setMaximumWidth(
        m_maxField->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    maxLabel->setBuddy(m_maxField);
    // A vertical scroll bar serves as a spin control; page step 1 makes a click in the trough move
    // by one, like the arrows.
    m_maxSpin = new QScrollBar(Qt::Vertical);
    m_maxSpin->setObjectName(QStringLiteral("VScrollMax"));
    m_maxSpin->setRange(Settings::kMinMaxStrains, Settings::kMaxMaxStrains);
    m_maxSpin->setSingleStep(1);
    m_maxSpin->setPageStep(1);
    // The up arrow makes the number larger.
    m_maxSpin->setInvertedAppearance(true);
    m_maxSpin->setInvertedControls(false);
    m_maxSpin->setValue(m_grid.MaxRows());
    m_maxSpin->setFixedHeight(m_maxField->sizeHint().height());
    m_maxSpin->setToolTip(QStringLiteral("Max number of isolates"));

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    // With auto-default off on both buttons, Enter in the field or the table does not press OK or
    // Cancel.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);

    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("stbStatus"));
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(StatusHint());
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("prgProgress"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(Units::TwipsToPixels(2000));
    m_progress->setMaximumHeight(m_status->sizeHint().height());
    m_progress->setValue(0);
    statusBar->addWidget(m_status, 1);
    statusBar->addPermanentWidget(m_progress);
    // m_ui shows messages and progress in this status bar and is what every grid operation reports
    // through.
    m_ui = std::make_unique<DialogFrontend>(session.ui, m_status, m_progress);

    auto* options = new QHBoxLayout;
    options->addWidget(m_species);
    options->addStretch(1);
    options->addWidget(m_chkST);
    options->addSpacing(16);
    options->addWidget(maxLabel);
    options->addWidget(m_maxField);
    options->addWidget(m_maxSpin);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addLayout(options);
    bodyLayout->addWidget(m_table, 1);
    bodyLayout->addLayout(buttons);
    // Needs the layout created above, since it sets the menu bar on holder->layout() and adds the
    // toolbar before the body.
    BuildMenusAndToolbar(this);
    layout->addWidget(body, 1);
    layout->addWidget(statusBar);
    resize(Units::TwipsToPixels(11000), Units::TwipsToPixels(7500));

    connect(m_chkST, &QCheckBox::toggled, this, &ProfileDialog::SetIncludeST);
    connect(m_maxField, &QLineEdit::textEdited, this, &ProfileDialog::MaxFieldEdited);
    connect(m_maxField, &QLineEdit::editingFinished, this, &ProfileDialog::MaxFieldFinished);
    // SetMaxRows blocks this scroll bar's signals when it sets the value itself, so a change made
    // from the field does not come back here.
    connect(m_maxSpin, &QScrollBar::valueChanged, this, [this](int value) {
        TrapErrors(m_session.ui, "frmLoadProf.VScrollMax_Change", [&] { SetMaxRows(value); });
    });
    connect(ok, &QPushButton::clicked, this, &ProfileDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Sets the first column widths before the view is shown.
    TrapErrors(m_session.ui, "frmLoadProf.Form_Load", [this] { Relayout(); });
    m_table->SetCurrentCell(1, 0);
    m_table->setFocus();
}

// The table reads the grid until it is gone, and the grid, a member, goes before the widgets would.
ProfileDialog::~ProfileDialog() {
    delete m_table;
    delete m_model;
}

// One table drives both the menus and the toolbar, and a new menu starts whenever op.menu changes,
// so operations must stay grouped by menu. Each run callback is connected to the menu action and,
// when key is not empty, to a toolbar button too. The shortcut goes only on the menu action, so a
// key press fires once.
void ProfileDialog::BuildMenusAndToolbar(QWidget* holder) {
    auto* menuBar = new QMenuBar;
    menuBar->setObjectName(QStringLiteral("mnuBar"));
    auto* toolBar = new QToolBar;
    toolBar->setObjectName(QStringLiteral("Toolbar"));
    toolBar->setIconSize(QSize(20, 20));

    struct Operation {
        const char* menu;
        const char* objectName;
        const char* caption;
        const char* key; // toolbar button, "" = none
        const char* icon;
        const char* shortcut;
        std::function<void()> run;
    };
    const std::vector<Operation> operations{
        {"&File", "mnuFileOpen", "&Open ...", "Open", "document-open", "Ctrl+O",
         [this] {
             // An empty optional from the file dialog means it was cancelled, and nothing happens.
             TrapErrors(m_session.ui, "frmLoadProf.mnuFileOpen_Click", [this] {
                 if (const auto path = FileDialogs::ChooseFileToOpen(
                         this, QStringLiteral("Open allelic profile data"), kFileFilters))
                     OpenFile(*path);
             });
         }},
        {"&File", "mnuFileSave", "&Save ...", "Save", "document-save", "Ctrl+S",
         [this] {
             TrapErrors(m_session.ui, "frmLoadProf.mnuFileSave_Click", [this] {
                 if (const auto path = FileDialogs::ChooseFileToSave(
                         this, QStringLiteral("Save File"), kFileFilters))
                     SaveFile(*path);
             });
         }},
        {"&File", "mnuFileExit", "E&xit Window", "", "", "", [this] { reject(); }},
        {"&Edit", "mnuEditCut", "Cu&t", "Cut", "edit-cut", "Ctrl+X", [this] { CutCells(); }},
        {"&Edit", "mnuEditCopy", "&Copy", "Copy", "edit-copy", "Ctrl+C", [this] { CopyCells(); }},
        {"&Edit", "mnuEditPaste", "&Paste", "Paste", "edit-paste", "Ctrl+V",
         [this] { PasteCells(); }},
        {"&Edit", "mnuEditDelete", "&Delete", "Delete", "edit-delete", "Del",
         [this] { DeleteCells(); }},
    };
    QMenu* menu = nullptr;
    QString menuCaption;
    for (const auto& op : operations) {
        // A caption other than "&File" names the menu "mnuEdit".
        if (menuCaption != QLatin1String(op.menu)) {
            menuCaption = QLatin1String(op.menu);
            menu = menuBar->addMenu(menuCaption);
            menu->setObjectName(menuCaption == QLatin1String("&File") ? QStringLiteral("mnuFile")
                                                                      : QStringLiteral("mnuEdit"));
            // Puts a separator between the File buttons and the Edit buttons on the toolbar.
            if (menuCaption == QLatin1String("&Edit"))
                toolBar->addSeparator();
        }
        if (QLatin1String(op.objectName) == QLatin1String("mnuFileExit"))
            menu->addSeparator();
        QAction* action = menu->addAction(QString::fromLatin1(op.caption));
        action->setObjectName(QLatin1String(op.objectName));
        if (*op.shortcut != '\0')
            action->setShortcut(QKeySequence(QString::fromLatin1(op.shortcut)));
        connect(action, &QAction::triggered, this, op.run);
        if (*op.key != '\0') {
            QAction* button = toolBar->addAction(ThemeIcon(op.icon), QString::fromLatin1(op.key));
            button->setObjectName(QLatin1String(op.key));
            connect(button, &QAction::triggered, this, op.run);
        }
    }
    // The toolbar is added before the body, so it sits above the table.
    holder->layout()->setMenuBar(menuBar);
    holder->layout()->addWidget(toolBar);
}

// The grid's current cell is saved first and set again at the end, so the view keeps its position
// after a reset.
void ProfileDialog::Relayout() {
    const ProfileGrid::Cell current = m_grid.current;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const bool wide = c == 0 || (m_includeST && c == 1) || c >= m_grid.Columns();
        int width = Units::TwipsToPixels(wide ? kNameColumnTwips : kLocusColumnTwips);
        // A metadata column ("clonal_complex") is as wide as its name, so the name can be read.
        if (c >= m_grid.Columns())
            width = std::max(
                width, m_table->fontMetrics().horizontalAdvance(
                           m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                           m_table->fontMetrics().averageCharWidth() * 3);
        m_table->setColumnWidth(c, width);
    }
    m_table->SetCurrentCell(current.row, current.col);
}

// For example, with 8 grid columns and the view on column 10, the grid's current column becomes 7.
void ProfileDialog::SyncCurrentToGrid() {
    // The metadata columns after the loci are not the grid's: a paste there goes to the last
    // locus column.
    m_grid.current = ProfileGrid::Cell{m_table->CurrentRow(),
                                       std::min(m_table->CurrentColumn(), m_grid.Columns() - 1)};
}

// Returns one bounding rectangle in grid rows. If the selection is split, the cells between the
// parts are included too. For example, ranges at view rows 0–1, columns 2–3 and view row 4, column
// 1 give top 1, left 1, bottom 5, right 3. An empty selection gives the single current cell.
ProfileGrid::Rect ProfileDialog::SelectedRect() const {
    const QItemSelection selection = m_table->selectionModel()->selection();
    if (selection.isEmpty()) {
        const int column = std::min(m_table->CurrentColumn(), m_grid.Columns() - 1);
        return ProfileGrid::Rect{m_table->CurrentRow(), column, m_table->CurrentRow(), column};
    }
    ProfileGrid::Rect rect{selection.first().top() + 1, selection.first().left(),
                           selection.first().bottom() + 1, selection.first().right()};
    for (const QItemSelectionRange& range : selection) {
        rect.top = std::min(rect.top, range.top() + 1);
        rect.left = std::min(rect.left, range.left());
        rect.bottom = std::max(rect.bottom, range.bottom() + 1);
        rect.right = std::max(rect.right, range.right());
    }
    // Only the grid's own columns are copied, cut or deleted; the metadata stays as read.
    rect.right = std::min(rect.right, m_grid.Columns() - 1);
    return rect;
}

// When the file is read but the user declines the species change, the method returns before the
// grid is touched. A failed read still resets the headings and shows FileNotRead, and the view
// then reloads as it would after a load. The cursor goes to grid row 1, column 0.
void ProfileDialog::OpenFile(const QString& path) {
    TrapErrors(m_session.ui, "frmLoadProf.mnuFileOpen_Click", [&] {
        const std::string file = PathFromQt(path);
        std::string text;
        const bool read = ReadWholeFile(file, text);
        if (read && !FollowTableSpecies(text, TableSpecies::ProposedName(file)))
            return;
        m_grid.SetHeadings(ProfileGrid::HeadingsFor(m_session.ws, m_includeST));
        if (read)
            m_grid.LoadText(text, *m_ui);
        else
            m_ui->ShowMessage(Messages::FileNotRead(file));
        FollowHeading();
        m_model->Reload();
        m_grid.current = ProfileGrid::Cell{1, 0};
        Relayout();
    });
}

// The grid writes the file itself and reports through m_ui.
void ProfileDialog::SaveFile(const QString& path) {
    TrapErrors(m_session.ui, "frmLoadProf.mnuFileSave_Click",
               [&] { m_grid.SaveFile(PathFromQt(path), *m_ui); });
}

void ProfileDialog::CopyCells() {
    TrapErrors(m_session.ui, "frmLoadProf.mnuEditCopy_Click", [&] {
        QClipboard* clipboard = QApplication::clipboard();
        // The clipboard is cleared before new text is set.
        clipboard->clear();
        clipboard->setText(ToQt(m_grid.CopyText(SelectedRect())));
    });
}

void ProfileDialog::CutCells() {
    TrapErrors(m_session.ui, "frmLoadProf.mnuEditCut_Click", [&] {
        // The rectangle is taken once, so the copied cells and the deleted cells are the same
        // ones. CellsChanged is enough here because the table's shape does not change.
        const ProfileGrid::Rect rect = SelectedRect();
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        clipboard->setText(ToQt(m_grid.CopyText(rect)));
        m_grid.Delete(rect);
        m_model->CellsChanged();
    });
}

void ProfileDialog::DeleteCells() {
    TrapErrors(m_session.ui, "frmLoadProf.mnuEditDelete_Click", [&] {
        m_grid.Delete(SelectedRect());
        m_model->CellsChanged();
    });
}

// Syncing first makes the paste start at the view's current cell. Reload and Relayout follow
// because the pasted text can change the headings and the metadata columns.
void ProfileDialog::PasteCells() {
    TrapErrors(m_session.ui, "frmLoadProf.mnuEditPaste_Click", [&] {
        SyncCurrentToGrid();
        const std::string text = FromQt(QApplication::clipboard()->text());
        if (!FollowTableSpecies(text, ""))
            return;
        m_grid.Paste(text, *m_ui);
        FollowHeading();
        m_model->Reload();
        Relayout();
    });
}

// A table read with a heading says itself whether it has an ST column: the check box follows it,
// as if the user had set it.
void ProfileDialog::FollowHeading() {
    // setChecked emits toggled, which runs SetIncludeST; that saves the setting and rebuilds the
    // headings. When the heading already matches, nothing is emitted.
    if (m_grid.HasHeading() && m_grid.HasStColumn() != m_includeST)
        m_chkST->setChecked(m_grid.HasStColumn());
}

// A table whose heading names the loci of another species, or of none, is read once the user
// has switched to that species or made a new one; the grid then has that species' columns.
bool ProfileDialog::FollowTableSpecies(const std::string& text, const std::string& proposedName) {
    // Returns false when Follow turns the change down, and the caller then drops the text. For any
    // finding other than Current, the species label and the grid headings are refreshed to the
    // species that is now current.
    const TableSpecies::Finding finding = TableSpecies::Find(text, m_session.ws, m_session.species);
    if (!TableSpecies::Follow(finding, proposedName, m_session.species, *m_ui))
        return false;
    if (finding.kind != TableSpecies::Finding::Kind::Current) {
        m_species->setText(QStringLiteral("Species: ") + ToQt(m_session.ws.CurrentSpecies));
        m_grid.SetHeadings(ProfileGrid::HeadingsFor(m_session.ws, m_includeST));
    }
    return true;
}

// The choice is saved to the ini file before the headings are rebuilt around the current cell.
void ProfileDialog::SetIncludeST(bool include) {
    TrapErrors(m_session.ui, "frmLoadProf.chkST_Click", [&] {
        Settings::WriteIncludeST(m_session.ws.IniPath, include);
        m_includeST = include;
        SyncCurrentToGrid();
        m_grid.SetHeadings(ProfileGrid::HeadingsFor(m_session.ws, include));
        m_model->Reload();
        Relayout();
    });
}

// Typing keeps the field to digits, at most five of them, and shows 32766 for anything larger;
// the grid takes the number when the typing is finished (Enter or leaving the field), so that the
// short numbers passed through while typing a larger one never cut rows off the grid.
void ProfileDialog::MaxFieldEdited(const QString& text) {
    // setText does not emit textEdited, so rewriting the field here does not call this handler
    // again. It is rewritten only when the text changed, which leaves the cursor alone during
    // plain typing.
    TrapErrors(m_session.ui, "frmLoadProf.txtMaxNumStrains_Change", [&] {
        const MaxStrainsEdit edit = EditMaxStrains(FromQt(text));
        const QString shown = ToQt(edit.fieldText);
        if (shown != text)
            m_maxField->setText(shown);
    });
}

// A text with no usable number, or the same number, puts the grid's current maximum back into the
// field.
void ProfileDialog::MaxFieldFinished() {
    TrapErrors(m_session.ui, "frmLoadProf.txtMaxNumStrains_Change", [&] {
        const MaxStrainsEdit edit = EditMaxStrains(FromQt(m_maxField->text()));
        if (edit.newMax && *edit.newMax != m_grid.MaxRows())
            SetMaxRows(*edit.newMax);
        else
            m_maxField->setText(QString::number(m_grid.MaxRows()));
    });
}

// Saves the new maximum, then syncs the current cell before resizing. The field and the scroll bar
// are updated only when they differ. The QSignalBlocker keeps setValue from emitting valueChanged
// and calling this method again.
void ProfileDialog::SetMaxRows(int rows) {
    Settings::WriteMaxStrains(m_session.ws.IniPath, rows);
    SyncCurrentToGrid();
    m_grid.SetMaxRows(rows);
    m_model->Reload();
    if (m_maxField->text() != QString::number(rows))
        m_maxField->setText(QString::number(rows));
    if (m_maxSpin->value() != rows) {
        const QSignalBlocker block(m_maxSpin);
        m_maxSpin->setValue(rows);
    }
    Relayout();
}

// Focus and the current cell are set in their own trapped step, so a failure there still leaves
// the check to run. RunDialogWork runs LoadProfiles::Confirm. On success the dialog closes;
// otherwise the cell the grid flagged is shown.
void ProfileDialog::Confirm() {
    bool loaded = false;
    TrapErrors(m_session.ui, "frmLoadProf.cmdOK_Click", [&] {
        // An open cell editor keeps its text before the grid is checked.
        m_table->setFocus();
        SyncCurrentToGrid();
    });
    RunDialogWork(this, *m_ui, "frmLoadProf.cmdOK_Click", [&] {
        loaded = LoadProfiles::Confirm(m_grid, m_session.ws, m_includeST, *m_ui);
        return true;
    });
    if (loaded) {
        accept();
        return;
    }
    ShowAttention();
}

// The attention is cleared once read, so it is shown only once. Its row is 1-based, hence the -1.
// Without a column, the view's current column is used and the current cell does not move. An index
// outside the table does nothing.
void ProfileDialog::ShowAttention() {
    if (!m_grid.attention)
        return;
    const ProfileGrid::Attention a = *m_grid.attention;
    m_grid.attention.reset();
    const int column = a.col.value_or(m_table->CurrentColumn());
    const QModelIndex index = m_model->index(a.row - 1, column);
    if (!index.isValid())
        return;
    if (a.col)
        m_table->setCurrentIndex(index);
    m_table->scrollTo(index, a.rowOnTop ? QAbstractItemView::PositionAtTop
                                        : QAbstractItemView::EnsureVisible);
    if (a.focus)
        m_table->setFocus();
}
