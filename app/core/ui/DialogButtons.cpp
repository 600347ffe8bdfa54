/*
 * Builds an OK and Cancel pair, right-aligned in a row layout that the dialog adds. Cancel always
 * rejects; OK accepts only when okAccepts is set, and otherwise the caller connects it.
 */
#include "core/ui/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtons MakeDialogButtons(QDialog* dialog, const QString& okCaption,
                                const QString& cancelCaption, bool okAccepts) {
    DialogButtons b;
    b.ok = new QPushButton(okCaption);
    b.ok->setObjectName(QStringLiteral("cmdOK"));
    b.ok->setDefault(true);
    b.cancel = new QPushButton(cancelCaption);
    b.cancel->setObjectName(QStringLiteral("cmdCancel"));
    // With autoDefault off, Cancel never takes the default role, so Enter presses OK even while
    // Cancel has focus.
    b.cancel->setAutoDefault(false);
    if (okAccepts)
        QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    b.row = new QHBoxLayout;
    b.row->addStretch(1);
    b.row->addWidget(b.ok);
    b.row->addWidget(b.cancel);
    return b;
}
