/*
 * Non-modal dialog that runs the homoplasy test's second pass on a stored first pass as often as
 * the user asks. It offers a checkbox for each first-pass locus and a slider for Se. It stamps the
 * data set when it is built. Proceed compares that stamp with the current data, as does a timer
 * check or an unblocked window once the program is at rest. When they differ, the dialog closes
 * with a message. While its own pass runs, m_running holds off Cancel, closing and any further
 * pass.
 */
#include "recombination/ui/HomoplasyDialog.h"

#include "core/CommandRunner.h"
#include "core/Session.h"
#include "core/ui/DialogButtons.h"
#include "core/ui/TextConvert.h"
#include "recombination/RecombinationAnalyses.h"
#include "recombination/ui/FirstPassStamp.h"
#include "recombination/ui/LocusBoxColumn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// This is the width of the side column in twips, passed to LayOutLocusDialog.
constexpr int kSideWidthTwips = 5100;
// How often the dialog looks whether the program came back to rest.
constexpr int kWatchMilliseconds = 200;

QLabel* WrappedLabel(const char* objectName, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(true);
    return label;
}

} // namespace

HomoplasyDialog::HomoplasyDialog(Session& session, Homoplasy::FirstPassResult first,
                                 QWidget* parent)
    : QDialog(parent), m_session(session), m_first(std::move(first)),
      m_stamp(FirstPassStamp(session.ws)) {
    setObjectName(QStringLiteral("frmHomoplasy"));
    setWindowTitle(QStringLiteral("Homoplasy"));
    setModal(false);
    // With WA_DeleteOnClose, closing the dialog deletes it, and Qt defers that deletion to the
    // event loop.
    setAttribute(Qt::WA_DeleteOnClose);

    std::vector<std::string> names;
    for (const auto& locus : m_first.loci)
        names.push_back(locus.name);
    // Boxes are built in m_first.loci order, so box i (counted from 1) stands for m_first.loci[i -
    // 1], which Options and CheckBoxes rely on.
    m_loci = new LocusBoxColumn(names, kOffsetTwips, this);
    auto* tick = new QLabel(QStringLiteral("Loci with 10 or more informative sites have "
                                           "been selected.  Deselect any you don't wish to "
                                           "analyse."),
                            this);
    tick->setObjectName(QStringLiteral("lblTick"));
    tick->setWordWrap(true);

    auto* side = new QWidget(this);
    auto* instruct = WrappedLabel("lblInstruct", QString::fromLatin1(Homoplasy::kDurationNotice));
    auto* se = WrappedLabel("lblSe", QStringLiteral("First select a value for the effective site "
                                                    "number, Se, based as a proportion of the "
                                                    "number of sites, S."
                                                    "  See Help for guidance."));

    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setRange(Homoplasy::kSliderMin, Homoplasy::kSliderMax);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(5);
    // The value is set before valueChanged is connected, so m_proportion below is filled from the
    // value directly.
    m_slider->setValue(Homoplasy::kSliderDefault);
    auto* low = new QLabel(QStringLiteral("0.6"));
    low->setObjectName(QStringLiteral("lblLowVal"));
    auto* high = new QLabel(QStringLiteral("1.0"));
    high->setObjectName(QStringLiteral("lblHighVal"));
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(low);
    sliderRow->addWidget(m_slider, 1);
    sliderRow->addWidget(high);

    m_proportion = new QLabel(ToQt(Homoplasy::SeLabel(m_slider->value())));
    m_proportion->setObjectName(QStringLiteral("lblxS"));
    auto* times = new QLabel(QStringLiteral("x S"));
    times->setObjectName(QStringLiteral("lblxSe"));
    auto* seName = new QLabel(QStringLiteral("Se ="));
    seName->setObjectName(QStringLiteral("lblSeIs"));
    auto* proportionRow = new QHBoxLayout;
    proportionRow->addStretch(1);
    proportionRow->addWidget(seName);
    proportionRow->addWidget(m_proportion);
    proportionRow->addWidget(times);
    proportionRow->addStretch(1);
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int value) { m_proportion->setText(ToQt(Homoplasy::SeLabel(value))); });

    // Proceed runs a second pass and leaves the dialog open.
    const DialogButtons dialogButtons =
        MakeDialogButtons(this, QStringLiteral("&Proceed"), QStringLiteral("&Cancel"), false);
    m_ok = dialogButtons.ok;
    connect(m_ok, &QPushButton::clicked, this, &HomoplasyDialog::Proceed);
    QHBoxLayout* buttons = dialogButtons.row;

    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(instruct);
    column->addSpacing(instruct->fontMetrics().height() / 2);
    column->addWidget(se);
    column->addLayout(sliderRow);
    column->addLayout(proportionRow);
    column->addStretch(1);
    column->addLayout(buttons);

    LayOutLocusDialog(this, m_loci, tick, side, kSideWidthTwips);
    CheckBoxes();

    m_watch = new QTimer(this);
    m_watch->setInterval(kWatchMilliseconds);
    connect(m_watch, &QTimer::timeout, this, &HomoplasyDialog::Watch);
    // Each tick keeps the Proceed button in step with whether the program is busy, and runs any
    // data comparison that is owed.
    m_watch->start();
}

MessageBox HomoplasyDialog::DataChangedMessage() {
    return MessageBox{"Data changed",
                      {"The data have changed since the Homoplasy Test counted",
                       "the informative sites, so its dialog has been closed.",
                       "Please start the Homoplasy Test again."}};
}

void HomoplasyDialog::CheckBoxes() {
    // Ineligible loci are unchecked and disabled; eligible must have an entry for every box.
    const std::vector<bool> eligible = Homoplasy::CheckBoxes(m_first);
    for (int i = 1; i <= m_loci->Count(); ++i) {
        const bool on = eligible[static_cast<std::size_t>(i - 1)];
        m_loci->Box(i)->setChecked(on);
        m_loci->Box(i)->setEnabled(on);
    }
}

Homoplasy::HomoplasyOptions HomoplasyDialog::Options() const {
    Homoplasy::HomoplasyOptions options;
    options.sliderValue = m_slider->value();
    std::vector<std::string> loci;
    // Only checked boxes are passed, in box order, by their first-pass names.
    for (int i = 1; i <= m_loci->Count(); ++i)
        if (m_loci->Box(i)->isChecked())
            loci.push_back(m_first.loci[static_cast<std::size_t>(i - 1)].name);
    options.loci = std::move(loci);
    return options;
}

int HomoplasyDialog::SliderValue() const {
    return m_slider->value();
}

void HomoplasyDialog::SetSliderValue(int value) {
    m_slider->setValue(value);
}

void HomoplasyDialog::Proceed() {
    Session& s = m_session;
    // Another command (or this dialog's own pass) is running: nothing may start now.
    if (m_running || !s.ws.Idle)
        return;
    // The stamp is compared before anything runs, so a second pass never works on a first pass
    // made from other data.
    if (DataChanged()) {
        CloseForChangedData();
        return;
    }
    const Homoplasy::HomoplasyOptions options = Options();
    const Analysis& row = *FindAnalysis(RecombinationAnalyses(), "homoplasy");
    // A failed pre-check leaves the dialog exactly as it was.
    if (!PassesPreChecks(s, row.needs))
        return;
    // m_running is set before the pass starts, so reject, closeEvent, Watch and Proceed all refuse
    // to act until the pass returns.
    m_running = true;
    m_ok->setEnabled(false);
    setEnabled(false);
    BeginCommand(s);
    RunCommandBody(
        s, kSecondPassName, [&] { return Homoplasy::SecondPass(s, m_first, options); },
        AnalysisTitle(row));
    EndCommand(s);
    setEnabled(true);
    m_running = false;
    m_ok->setEnabled(true);
    // A locus refused for too few informative sites is left unchecked, as CheckSelections does.
    const std::vector<bool> eligible = Homoplasy::CheckBoxes(m_first);
    // Boxes are only unchecked here; no box is checked or re-enabled afterwards.
    for (int i = 1; i <= m_loci->Count(); ++i)
        if (!eligible[static_cast<std::size_t>(i - 1)])
            m_loci->Box(i)->setChecked(false);
}

void HomoplasyDialog::Watch() {
    const bool idle = m_session.ws.Idle && !m_running;
    // The button follows the idle state on every tick.
    m_ok->setEnabled(idle);
    if (!idle) {
        // While the program is busy the data may change, so one comparison is owed once it rests;
        // without this flag, Watch would stamp the whole data set every tick.
        m_checkPending = true;
        return;
    }
    // The data change only in a modal window (loads, species, selections, reading frames), on
    // this thread or on a worker it waits for: the comparison waits until none is open.
    if (!m_checkPending || QApplication::activeModalWidget() != nullptr)
        return;
    // The flag is cleared before comparing, so each return to rest costs a single stamp.
    m_checkPending = false;
    if (DataChanged())
        CloseForChangedData();
}

bool HomoplasyDialog::event(QEvent* event) {
    // A modal window that blocked this one has closed: the data may have changed under it.
    if (event->type() == QEvent::WindowUnblocked) {
        m_checkPending = true;
        // A zero-delay timer runs Watch after this event has been handled, not during it.
        QTimer::singleShot(0, this, &HomoplasyDialog::Watch);
    }
    return QDialog::event(event);
}

bool HomoplasyDialog::DataChanged() const {
    // The stamp is recomputed over the whole data set on every call.
    return FirstPassStamp(m_session.ws) != m_stamp;
}

void HomoplasyDialog::CloseForChangedData() {
    // The timer stops first, so no later tick compares again while the dialog closes. Qt defers
    // the deletion, so m_session is still usable for the message afterwards.
    m_watch->stop();
    close();
    m_session.ui.ShowMessage(DataChangedMessage());
}

void HomoplasyDialog::reject() {
    // Escape and Cancel do nothing while a pass runs.
    if (m_running)
        return;
    QDialog::reject();
}

void HomoplasyDialog::closeEvent(QCloseEvent* event) {
    // The window's close button is refused in the same way while a pass runs.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
