/*
 * Lets the user pick, for each locus, which of the three first nucleotides starts its open reading
 * frame, and keeps the choice in the workspace's ReadingFrame. m_frames holds one exclusive button
 * group per locus, in locus order, so locus l is entry l - 1 and a button's id is its frame
 * number. The constructor loads the stored frames with ReadOrfIni and shows them with SetOrf.
 * Detect runs FindORF, reporting in this dialog's status bar and progress bar, and then shows the
 * result. Confirm and done copy the buttons back through TakeChoice, and each step runs through
 * TrapErrors under a label of its own.
 */
#include "input/ui/ReadingFramesDialog.h"

#include "core/CommandRunner.h"
#include "core/Session.h"
#include "core/ui/DialogFrontend.h"
#include "core/ui/TextConvert.h"
#include "core/ui/Units.h"
#include "input/ORFs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

ReadingFramesDialog::ReadingFramesDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmRFrames"));
    setWindowTitle(QStringLiteral("Reading Frames"));
    const Workspace& ws = session.ws;

    auto* instruction = new QLabel(QStringLiteral("Select first nucleotide of open reading frame"));
    instruction->setObjectName(QStringLiteral("lblInstruct"));

    // One row per locus; each row is a widget named Frame_<locus number> holding the locus name
    // and its three option buttons, so that the buttons of one row exclude each other only.
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    // Each row is one and a half font heights tall, e.g. 24 pixels for a 16-pixel font.
    const int rowHeight = fontMetrics().height() * 3 / 2;
    for (int l = 1; l <= ws.NumLoci; ++l) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("Frame_%1").arg(l));
        row->setMinimumHeight(rowHeight);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(ToQt(ws.LocusNames(l)));
        name->setObjectName(QStringLiteral("lblLocus"));
        rowLayout->addWidget(name, 1);
        // The group is a child of its row, and a button's id is its frame (1 to 3), so checkedId()
        // gives the frame directly.
        auto* group = new QButtonGroup(row);
        for (int f = 1; f <= 3; ++f) {
            auto* option = new QRadioButton(QString::number(f));
            option->setObjectName(QStringLiteral("optOrf%1").arg(f));
            group->addButton(option, f);
            rowLayout->addWidget(option);
        }
        m_frames.push_back(group);
        grid->addWidget(row, l - 1, 0);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area opens tall enough for up to 12 rows and scrolls the rest. With 24-pixel
    // rows, 7 loci give 7 × 30 + 8 = 218 pixels and 20 loci give 12 × 30 + 8 = 368. The literal is
    // int16_t because std::min needs both operands of one type.
    scroll->setMinimumHeight(std::min(ws.NumLoci, int16_t{12}) * (rowHeight + 6) + 8);

    auto* detect = new QPushButton(QStringLiteral("Auto&Detect"));
    detect->setObjectName(QStringLiteral("cmdDetect"));
    // Without autoDefault, Enter presses OK, the default button, and never AutoDetect.
    detect->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detect);
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("stbStatus"));
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("prgProgress"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(Units::TwipsToPixels(1500));
    m_progress->setValue(0);
    statusBar->addWidget(m_status, 1);
    statusBar->addPermanentWidget(m_progress);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);

    connect(detect, &QPushButton::clicked, this, &ReadingFramesDialog::Detect);
    connect(ok, &QPushButton::clicked, this, &ReadingFramesDialog::Confirm);

    // The stored frames are read before SetOrf so the buttons open showing them.
    TrapErrors(m_session.ui, "ORFs.ReadOrfIni", [this] { ORFs::ReadOrfIni(m_session.ws); });
    SetOrf();
}

void ReadingFramesDialog::SetOrf() {
    TrapErrors(m_session.ui, "ORFs.SetOrf", [this] {
        const Workspace& ws = m_session.ws;
        // A locus past the end of ReadingFrame shows frame 1. A stored value outside 1 to 3 has no
        // button, so that row is left with nothing checked.
        for (int l = 1; l <= static_cast<int>(m_frames.size()); ++l)
            if (QAbstractButton* option = m_frames[static_cast<std::size_t>(l - 1)]->button(
                    l <= ws.ReadingFrame.Size() ? ws.ReadingFrame(l) : 1))
                option->setChecked(true);
    });
}

int ReadingFramesDialog::ChosenFrame(int l) const {
    const int id = m_frames.at(static_cast<std::size_t>(l - 1))->checkedId();
    // checkedId() is -1 when no button in the row is checked; such a row counts as frame 1.
    return id >= 1 ? id : 1;
}

void ReadingFramesDialog::Detect() {
    TrapErrors(m_session.ui, "ORFs.FindORF", [this] {
        // The panel routes FindORF's progress to this dialog's status label and progress bar.
        DialogFrontend panel(m_session.ui, m_status, m_progress);
        ORFs::FindORF(m_session.ws, panel);
    });
    // The buttons are refreshed even if FindORF failed, showing whatever ReadingFrame then holds.
    SetOrf();
}

void ReadingFramesDialog::TakeChoice() {
    Workspace& ws = m_session.ws;
    // ReadingFrame is brought to one entry per locus before it is written.
    if (ws.ReadingFrame.Size() != ws.NumLoci)
        ws.ReadingFrame.Resize(ws.NumLoci, 1);
    // Bounded by both the rows and the loci, in case the number of loci no longer matches the rows
    // built.
    for (int l = 1; l <= static_cast<int>(m_frames.size()) && l <= ws.NumLoci; ++l)
        ws.ReadingFrame(l) = static_cast<int16_t>(ChosenFrame(l));
}

void ReadingFramesDialog::Confirm() {
    TrapErrors(m_session.ui, "ORFs.SetOrfIni", [this] {
        // The choice goes into ReadingFrame first, so that SetOrfIni stores the frames on screen.
        TakeChoice();
        ORFs::SetOrfIni(m_session.ws);
    });
    // accept() ends in done(), which takes the choice once more and leaves the same values.
    accept();
}

void ReadingFramesDialog::done(int result) {
    // Any way of closing the dialog (OK, Escape, the close box) passes through done, so the choice
    // always reaches the workspace in memory.
    TrapErrors(m_session.ui, "frmRFrames.Form_Unload", [this] { TakeChoice(); });
    QDialog::done(result);
}
