#include "input/ui/SelectionDialog.h"

#include "core/Workspace.h"
#include "core/ui/TextConvert.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

struct KindText {
    const char* objectName;
    const char* caption;
    const char* listName;
    const char* instruction;
};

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
    const int count = kind == Kind::Isolates ? ws.NumStrains : ws.SingleNumSeqs;
    m_list->setUpdatesEnabled(false);
    for (int i = 1; i <= count; ++i) {
        const bool selected =
            kind == Kind::Isolates ? ws.StrainSelected(i) : ws.SingleAlleleSelected(i);
        const QString caption = kind == Kind::Isolates
                                    ? ToQt(ws.StrainName(i))
                                    : ToQt(ws.SingleLocusName) + QString::number(i);
        auto* item = new QListWidgetItem(caption, m_list);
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
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(side);

    bool every = true;
    for (int i = 0; i < m_list->count() && every; ++i)
        every = m_list->item(i)->checkState() == Qt::Checked;
    {
        const QSignalBlocker block(m_all);
        m_all->setChecked(every);
    }

    connect(m_list, &QListWidget::itemChanged, this, &SelectionDialog::EntryChanged);
    connect(m_all, &QCheckBox::toggled, this, &SelectionDialog::SelectAllToggled);
    connect(m_none, &QCheckBox::toggled, this, &SelectionDialog::SelectNoneToggled);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void SelectionDialog::EntryChanged(QListWidgetItem* item) {
    if (item->checkState() == Qt::Checked)
        m_none->setChecked(false);
    else
        m_all->setChecked(false);
}

void SelectionDialog::SetEveryEntry(Qt::CheckState state) {
    const QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(state);
}

void SelectionDialog::SelectAllToggled(bool checked) {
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

void SelectionDialog::Store() {
    for (int i = 0; i < m_list->count(); ++i) {
        const bool selected = m_list->item(i)->checkState() == Qt::Checked;
        if (m_kind == Kind::Isolates)
            m_ws.StrainSelected(i + 1) = selected;
        else
            m_ws.SingleAlleleSelected(i + 1) = selected;
    }
}

// OK, Escape and the close box all end here.
void SelectionDialog::done(int result) {
    Store();
    QDialog::done(result);
}
