/*
 * Builds and runs the modal reading-frames warning: a wrapped label with two buttons. Proceed
 * accepts at once. Select first runs ReadingFramesDialog on the same Session and then accepts.
 */
#include "input/ui/CodonWarnDialog.h"

#include "core/Session.h"
#include "input/ui/ReadingFramesDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString CodonWarnDialog::WarningText() {
    return QStringLiteral("This analysis requires that the correct reading "
                          "frames of the sequence data are known.  If you have already set "
                          "these from the options menu, press \"Proceed\", otherwise press "
                          "\"Select\" to be taken to the appropriate window where they can "
                          "be set manually or by autodetection.");
}

CodonWarnDialog::CodonWarnDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmCodonWarn"));
    setWindowTitle(QStringLiteral("Open reading frames"));

    auto* text = new QLabel(WarningText());
    text->setObjectName(QStringLiteral("lblCodon"));
    text->setWordWrap(true);
    // A minimum width of about 50 average characters keeps the wrapped text from making a narrow,
    // tall dialog.
    text->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    auto* proceed = new QPushButton(QStringLiteral("&Proceed"));
    proceed->setObjectName(QStringLiteral("cmdProceed"));
    // Proceed is the default and Select is not auto-default, so Enter proceeds even when Select
    // has focus.
    proceed->setDefault(true);
    auto* select = new QPushButton(QStringLiteral("&Select"));
    select->setObjectName(QStringLiteral("cmdSelect"));
    select->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(proceed);
    buttons->addWidget(select);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);

    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    connect(select, &QPushButton::clicked, this, &CodonWarnDialog::Select);
}

void CodonWarnDialog::Select() {
    ReadingFramesDialog frames(m_session, this);
    // Accepted whatever the frames dialog returns, so the analysis goes on after it.
    frames.exec();
    accept();
}

void CodonWarnDialog::Show(Session& session, QWidget* parent) {
    CodonWarnDialog warning(session, parent);
    // The result of exec is discarded, so closing the window lets the caller go on just as Proceed
    // does.
    warning.exec();
}
