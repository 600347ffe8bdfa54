/*
 * Shows one check box per isolate or per single-locus allele, filled from the workspace's flags,
 * and writes the ticks back in done() whichever way the dialog closes. List row i - 1 stands for
 * entry i, and hidden rows keep that mapping. The Select All and Deselect All boxes and the
 * entries hold each other in step: ticking a bulk box sets every entry with the list's signals
 * blocked, and an entry changed by hand unticks the opposing bulk box. For isolates whose table
 * offers fields, a second row picks a field, fills its values, and passes the current ticks to
 * Selection::SelectWhere, then copies back only the entries it changed.
 */
#include "input/ui/SelectionDialog.h"

#include "core/Workspace.h"
#include "core/ui/TextConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The texts and widget names that differ between the isolate and allele versions of the dialog.
struct KindText {
    const char* objectName;
    const char* caption;
    const char* listName;
    const char* instruction;
};

// Every kind other than Isolates gets the allele texts.
KindText TextFor(SelectionDialog::Kind kind) {
    if (kind == SelectionDialog::Kind::Isolates)
        return {"frmStrain", "Isolate Selection", "chkStrain",
                "Tick the isolates to include in the analyses"};
    return {"frmAllele", "Allele Selection", "chkAllele",
            "Select alleles to include in analysis or conversion"};
}

} // namespace

SelectionDialog::SelectionDialog(Workspace& ws, Kind kind, QWidget* parent)
    : QDialog(parent), m_ws(ws), m_kind(kind) {
    const KindText text = TextFor(kind);
    setObjectName(QLatin1String(text.objectName));
    setWindowTitle(QLatin1String(text.caption));

    m_all = new QCheckBox(QStringLiteral("Select &All"));
    m_all->setObjectName(QStringLiteral("chkSelectAll"));
    m_none = new QCheckBox(QStringLiteral("&Deselect All"));
    m_none->setObjectName(QStringLiteral("chkSelectNone"));
    auto* frame = new QGroupBox(QStringLiteral("Bulk Select"));
    frame->setObjectName(QStringLiteral("frameSelect"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_all);
    frameLayout->addWidget(m_none);

    // One check box per entry, in a list that shows 20 of them and scrolls by whole entries.
    m_list = new QListWidget;
    m_list->setObjectName(QLatin1String(text.listName));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    // Entry i (from 1) becomes list row i - 1, in order.
    const int count = kind == Kind::Isolates ? ws.NumStrains : ws.SingleNumSeqs;
    // Painting is paused while thousands of entries may be added, and resumed at the end.
    m_list->setUpdatesEnabled(false);
    for (int i = 1; i <= count; ++i) {
        const bool selected =
            kind == Kind::Isolates ? ws.StrainSelected(i) : ws.SingleAlleleSelected(i);
        const QString caption = kind == Kind::Isolates
                                    ? ToQt(ws.StrainName(i))
                                    : ToQt(ws.SingleLocusName) + QString::number(i);
        auto* item = new QListWidgetItem(caption, m_list);
        // Entries can be ticked but never selected, in line with NoSelection.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        // An allele the file leaves out keeps its row, so that row i stays allele i + 1.
        if (kind != Kind::Isolates && ws.SingleAlleleAbsent(i))
            item->setHidden(true);
    }
    m_list->setUpdatesEnabled(true);
    const int rowHeight =
        m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height() + 4;
    m_list->setFixedHeight(rowHeight * kVisibleRows + 2 * m_list->frameWidth());
    m_list->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 18);

    auto* instruction = new QLabel(QLatin1String(text.instruction));
    instruction->setObjectName(QStringLiteral("lblSelect"));
    instruction->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(frame);
    side->addSpacing(12);
    side->addWidget(instruction);
    side->addStretch(1);
    side->addWidget(ok);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    // The field row is built only for isolates, and only when the table offers at least one field.
    if (kind == Kind::Isolates && !Selection::FieldNames(ws).empty())
        layout->addWidget(BuildWhereRow());

    // Select All opens ticked only when every entry, hidden ones included, is ticked; an empty
    // list also leaves it ticked. Deselect All always opens unticked.
    bool every = true;
    for (int i = 0; i < m_list->count() && every; ++i)
        every = m_list->item(i)->checkState() == Qt::Checked;
    {
        const QSignalBlocker block(m_all);
        m_all->setChecked(every);
    }

    // The handlers are connected only after the list and boxes hold their first state, so filling
    // them calls none of them.
    connect(m_list, &QListWidget::itemChanged, this, &SelectionDialog::EntryChanged);
    connect(m_all, &QCheckBox::toggled, this, &SelectionDialog::SelectAllToggled);
    connect(m_none, &QCheckBox::toggled, this, &SelectionDialog::SelectNoneToggled);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Ticking an entry by hand unticks Deselect All, and unticking one unticks Select All. The
// resulting toggled(false) signals are ignored by the bulk handlers.
void SelectionDialog::EntryChanged(QListWidgetItem* item) {
    if (item->checkState() == Qt::Checked)
        m_none->setChecked(false);
    else
        m_all->setChecked(false);
}

void SelectionDialog::SetEveryEntry(Qt::CheckState state) {
    // Blocking the list's signals keeps EntryChanged from running once per entry; hidden allele
    // rows are set as well.
    const QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(state);
}

void SelectionDialog::SelectAllToggled(bool checked) {
    // Unticking a bulk box leaves the entries alone; only ticking one acts.
    if (!checked)
        return;
    SetEveryEntry(Qt::Checked);
    m_none->setChecked(false);
}

void SelectionDialog::SelectNoneToggled(bool checked) {
    if (!checked)
        return;
    SetEveryEntry(Qt::Unchecked);
    m_all->setChecked(false);
}

// Row i goes back to entry i + 1, hidden rows included, so an absent allele keeps the flag it had.
void SelectionDialog::Store() {
    for (int i = 0; i < m_list->count(); ++i) {
        const bool selected = m_list->item(i)->checkState() == Qt::Checked;
        if (m_kind == Kind::Isolates)
            m_ws.StrainSelected(i + 1) = selected;
        else
            m_ws.SingleAlleleSelected(i + 1) = selected;
    }
}

QGroupBox* SelectionDialog::BuildWhereRow() {
    auto* box = new QGroupBox(QStringLiteral("Select by field"));
    box->setObjectName(QStringLiteral("frameWhere"));

    m_field = new QComboBox;
    m_field->setObjectName(QStringLiteral("cboField"));
    const std::vector<std::string> fields = Selection::FieldNames(m_ws);
    for (const std::string& name : fields)
        m_field->addItem(ToQt(name), QByteArray::fromStdString(name));

    // Tens of thousands of values (the STs of a whole scheme): one model filled at once, rows of
    // one height, and a width that does not measure every entry.
    m_value = new QComboBox;
    m_value->setObjectName(QStringLiteral("cboValue"));
    // The combo box owns its model, and FieldChosen refills it in one call.
    m_value->setModel(new QStandardItemModel(m_value));
    // Values can be typed as well as picked; NoInsert keeps typed text out of the list.
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    // The width comes from 24 characters instead of from measuring every value.
    m_value->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_value->setMinimumContentsLength(24);
    m_value->setMaxVisibleItems(20);
    auto* view = new QListView(m_value);
    view->setUniformItemSizes(true);
    m_value->setView(view);
    // The completer matches anywhere in an entry and ignores case, so typing "uk" offers "UK
    // (12)".
    m_value->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_value->completer()->setFilterMode(Qt::MatchContains);
    m_value->completer()->setCompletionMode(QCompleter::PopupCompletion);

    m_contains = new QCheckBox(QStringLiteral("Contains (any letter case)"));
    m_contains->setObjectName(QStringLiteral("chkContains"));

    // Without autoDefault these buttons never take Enter; the value field's Enter is routed to
    // Select by eventFilter.
    const auto button = [](const char* text, const char* name) {
        auto* b = new QPushButton(QLatin1String(text));
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    // The Select button is kept so eventFilter can press it.
    QPushButton* select = m_selectWhere = button("&Select", "cmdSelectWhere");
    QPushButton* deselect = button("D&eselect", "cmdDeselectWhere");
    QPushButton* only = button("O&nly these", "cmdOnlyWhere");

    m_whereResult = new QLabel;
    m_whereResult->setObjectName(QStringLiteral("lblWhere"));

    auto* fieldLabel = new QLabel(QStringLiteral("&Field"));
    fieldLabel->setBuddy(m_field);
    auto* row = new QHBoxLayout;
    row->addWidget(fieldLabel);
    row->addWidget(m_field);
    row->addWidget(new QLabel(QStringLiteral("=")));
    row->addWidget(m_value, 1);
    row->addWidget(m_contains);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(deselect);
    buttons->addWidget(only);
    buttons->addSpacing(12);
    buttons->addWidget(m_whereResult, 1);
    auto* rows = new QVBoxLayout(box);
    rows->addLayout(row);
    rows->addLayout(buttons);

    m_value->lineEdit()->installEventFilter(this);
    connect(m_field, &QComboBox::currentIndexChanged, this, &SelectionDialog::FieldChosen);
    connect(m_value, &QComboBox::activated, this, &SelectionDialog::ValueChosen);
    connect(select, &QPushButton::clicked, this, [this] { ApplyWhere(Selection::Action::Select); });
    connect(deselect, &QPushButton::clicked, this,
            [this] { ApplyWhere(Selection::Action::Deselect); });
    connect(only, &QPushButton::clicked, this,
            [this] { ApplyWhere(Selection::Action::SelectOnly); });

    // The first metadata column is what a table with metadata is most often chosen by.
    int first = 0;
    // Walking backwards leaves the lowest-indexed metadata field in first; with no metadata field
    // it stays 0.
    for (int i = m_field->count() - 1; i >= 0; --i)
        if (const auto field = ChosenField(i);
            field && field->kind == Selection::Field::Kind::Metadata)
            first = i;
    // Adding the first item already made index 0 current, before the signal was connected. Setting
    // the same index again would emit nothing, so FieldChosen is called directly to fill the
    // values.
    if (first == m_field->currentIndex())
        FieldChosen(first);
    else
        m_field->setCurrentIndex(first);
    return box;
}

// A field's name as the table holds it, whatever the widgets made of its bytes.
std::optional<Selection::Field> SelectionDialog::ChosenField(int index) const {
    // Empty when the table has no field of that name.
    return Selection::FindField(m_ws,
                                m_field->itemData(index, Qt::UserRole).toByteArray().toStdString());
}

void SelectionDialog::FieldChosen(int index) {
    // The cast holds because BuildWhereRow gave m_value a QStandardItemModel.
    auto* model = static_cast<QStandardItemModel*>(m_value->model());
    model->clear();
    if (const auto field = ChosenField(index)) {
        const std::vector<Selection::ValueCount> values = Selection::FieldValues(m_ws, *field);
        QList<QStandardItem*> items;
        items.reserve(static_cast<qsizetype>(values.size()));
        for (const Selection::ValueCount& v : values) {
            // The shown text is the value and its number of isolates, e.g. "UK (12)"; an empty
            // value is shown as "(empty)".
            const QString shown = v.value.empty() ? QStringLiteral("(empty)") : ToQt(v.value);
            auto* item = new QStandardItem(shown + QStringLiteral(" (") +
                                           QString::number(v.isolates) + QStringLiteral(")"));
            // The bytes as the table holds them: a value of an 8-bit file survives the widgets.
            item->setData(QByteArray::fromStdString(v.value), Qt::UserRole);
            items.append(item);
        }
        model->invisibleRootItem()->appendRows(items);
    }
    // A new field starts with no value chosen, an empty text and no old result.
    m_value->setCurrentIndex(-1);
    m_value->setEditText(QString());
    m_whereResult->clear();
}

// Picking "UK (12)" puts the bare value "UK" in the text field; index -1 (no entry) changes
// nothing.
void SelectionDialog::ValueChosen(int index) {
    if (index >= 0)
        m_value->setEditText(
            ToQt(m_value->itemData(index, Qt::UserRole).toByteArray().toStdString()));
}

// Text that matches an entry's shown text exactly, e.g. "UK (12)", gives that entry's stored
// bytes. Anything else, including a bare "UK", is converted from the typed text.
std::string SelectionDialog::WhereValue() const {
    const QString text = m_value->currentText();
    const int entry = m_value->findText(text, Qt::MatchExactly);
    if (entry >= 0)
        return m_value->itemData(entry, Qt::UserRole).toByteArray().toStdString();
    return FromQt(text);
}

void SelectionDialog::ApplyWhere(Selection::Action action) {
    const auto field = ChosenField(m_field->currentIndex());
    // With no field found nothing changes, and the result label keeps its text.
    if (!field)
        return;
    // The flags are indexed from 1, so flags(i + 1) mirrors list row i.
    Vec1<bool> flags(m_list->count());
    for (int i = 0; i < m_list->count(); ++i)
        flags(i + 1) = m_list->item(i)->checkState() == Qt::Checked;
    // The copy from before the call is what shows which entries the call changed.
    const Vec1<bool> before = flags;
    // SelectWhere edits flags in place. Its result is reported below as the number of isolates
    // changed.
    const int changed = Selection::SelectWhere(m_ws, flags, *field, WhereValue(), action,
                                               m_contains->isChecked() ? Selection::Match::Contains
                                                                       : Selection::Match::Exact);
    bool ticked = false;
    bool cleared = false;
    int selected = 0;
    {
        // Signals are blocked so EntryChanged does not run per entry; the bulk boxes are set once,
        // below.
        const QSignalBlocker block(m_list);
        m_list->setUpdatesEnabled(false);
        for (int i = 1; i <= flags.Size(); ++i) {
            // Every ticked entry is counted, changed or not, for the "selected" total.
            selected += flags(i);
            if (flags(i) == before(i))
                continue;
            m_list->item(i - 1)->setCheckState(flags(i) ? Qt::Checked : Qt::Unchecked);
            (flags(i) ? ticked : cleared) = true;
        }
        m_list->setUpdatesEnabled(true);
    }
    // The bulk boxes follow as they do when entries are ticked one by one.
    if (ticked)
        m_none->setChecked(false);
    if (cleared)
        m_all->setChecked(false);
    // E.g. "3 isolates changed, 40/120 selected", or "1 isolate changed, …" for one.
    m_whereResult->setText(QString::number(changed) +
                           (changed == 1 ? QStringLiteral(" isolate changed, ")
                                         : QStringLiteral(" isolates changed, ")) +
                           QString::number(selected) + QStringLiteral("/") +
                           QString::number(flags.Size()) + QStringLiteral(" selected"));
}

bool SelectionDialog::eventFilter(QObject* watched, QEvent* event) {
    // m_value is null for alleles or when there are no fields, and the filter is installed only on
    // its line edit.
    if (m_value != nullptr && watched == m_value->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true keeps the key from the dialog, so Enter presses Select instead of the
            // default OK, which would close it.
            m_selectWhere->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// OK, Escape and the close box all end here.
void SelectionDialog::done(int result) {
    // Storing before QDialog::done writes the ticks back on accept and on reject alike.
    Store();
    QDialog::done(result);
}
