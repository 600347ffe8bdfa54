/*
 * Implements the desktop Frontend by routing every widget change through OnUi onto the interface
 * thread. Boxes, questions and dialogs wait for the user's answer; log, status, progress and menu
 * updates are queued with copied values instead. RunWork marks one body as running, tells the
 * window through the running callback and hands the body to UiThread::RunInWorker. The worker's
 * SetProgress and Yield calls are the points where a requested stop is thrown as CommandStopped.
 * Widgets that were never attached are skipped, except the viewer and the reading-frame warning,
 * which throw std::logic_error.
 */
#include "core/ui/QtFrontend.h"

#include "core/ui/MessagePresenter.h"
#include "core/ui/ReportView.h"
#include "core/ui/TextConvert.h"
#include "core/ui/UiThread.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

void EndProgramNow(int status) {
    // std::_Exit runs no destructors and does not flush C streams, so all open streams are flushed
    // first.
    std::fflush(nullptr);
    std::_Exit(status);
}

QtFrontend::QtFrontend(MessagePresenter& presenter, ExitFunction exit)
    : m_presenter(presenter), m_exit(exit ? std::move(exit) : ExitFunction(EndProgramNow)) {}

QWidget* QtFrontend::BoxParent() const {
    // A dialog open over the main window gets the box, so that the box is not hidden behind the
    // dialog.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_widgets.window;
}

void QtFrontend::OnUi(std::function<void()> fn, bool wait) {
    UiThread::Run(m_widgets.window, std::move(fn), wait);
}

// The stop is delivered once: the clean-up that follows (the report's note, the progress bar
// reset) passes progress points of its own.
void QtFrontend::CheckStop() {
    // The exchange lets only the first check after a Stop throw; RunWork clears both flags before
    // the next body starts. On the interface thread this never throws.
    if (m_stopRequested && !UiThread::IsCurrent() && !m_stopDelivered.exchange(true))
        throw CommandStopped();
}

void QtFrontend::ShowMessage(const MessageBox& box) {
    // Capturing by reference holds up because wait is true: the caller's frame lives until the box
    // is closed.
    OnUi([&] { m_presenter.Show(BoxParent(), box); }, true);
}

bool QtFrontend::AskYesNo(const MessageBox& question) {
    bool yes = false;
    OnUi([&] { yes = m_presenter.Ask(BoxParent(), question); }, true);
    return yes;
}

std::optional<std::string> QtFrontend::AskText(const MessageBox& question,
                                               const std::string& proposal) {
    std::optional<std::string> text;
    OnUi([&] { text = m_presenter.AskText(BoxParent(), question, proposal); }, true);
    return text;
}

void QtFrontend::Log(const std::string& line) {
    // The call is not waited for, so the lambda holds its own copy of the text.
    OnUi(
        [this, text = ToQt(line)] {
            // This is null until Attach has run, and may stay null if no log pane was attached.
            if (m_widgets.log == nullptr)
                return;
            m_widgets.log->appendPlainText(text);
            QScrollBar* bar = m_widgets.log->verticalScrollBar();
            // Keeps the newest line in view.
            bar->setValue(bar->maximum());
        },
        false);
}

void QtFrontend::SetStatus(const std::string& text) {
    OnUi(
        [this, status = ToQt(text)] {
            if (m_widgets.status != nullptr)
                m_widgets.status->setText(status);
        },
        false);
}

void QtFrontend::PlaceProgressBar(bool show) {
    if (!show)
        return;
    // Reset so that a display call still on its way shows 0 rather than the last command's value.
    m_latestProgress = 0;
    OnUi(
        [this] {
            if (m_widgets.progress == nullptr)
                return;
            m_widgets.progress->setVisible(true);
            m_widgets.progress->setValue(0);
        },
        false);
}

void QtFrontend::SetProgressMax(int max) {
    OnUi(
        [this, max] {
            if (m_widgets.progress != nullptr)
                m_widgets.progress->setMaximum(max);
        },
        false);
}

void QtFrontend::SetProgress(int value) {
    CheckStop();
    m_latestProgress = value;
    auto show = [this] {
        // The flag is cleared before the value is read, so a value stored after this read posts a
        // fresh call.
        m_progressPosted = false;
        if (m_widgets.progress != nullptr)
            m_widgets.progress->setValue(m_latestProgress);
    };
    // On the interface thread the bar is set directly, without a queued call.
    if (UiThread::IsCurrent()) {
        show();
        return;
    }
    // One call on its way is enough: it shows whatever value is latest when it runs.
    if (!m_progressPosted.exchange(true))
        OnUi(show, false);
}

void QtFrontend::ShowReport(const std::string& path, const std::string& anchor) {
    OnUi(
        [this, file = PathToQt(path), at = ToQt(anchor)] {
            if (m_widgets.report != nullptr)
                m_widgets.report->ShowFile(file, at);
        },
        false);
}

void QtFrontend::ShowConvertedFile(const std::string& path, const std::string& formatName) {
    OnUi(
        [&] {
            if (!m_widgets.viewer)
                throw std::logic_error("the viewer of converted files was never set up");
            m_widgets.viewer(path, formatName, BoxParent());
        },
        true);
}

void QtFrontend::RunWork(const std::function<void()>& work) {
    // A second body would share the data set with the first, which the worker owns until it ends.
    if (m_running)
        throw std::logic_error("a command's body was started while another one ran");
    if (!UiThread::IsCurrent())
        throw std::logic_error("a command's body was started off the interface thread");
    // Flags from an earlier body are cleared before this one starts.
    m_stopRequested = false;
    m_stopDelivered = false;
    m_running = true;
    if (m_widgets.running)
        m_widgets.running(true);
    try {
        UiThread::RunInWorker(work);
    } catch (...) {
        // If the body throws, the running state and the window's Stop offer are reset before the
        // exception is passed on.
        m_running = false;
        if (m_widgets.running)
            m_widgets.running(false);
        throw;
    }
    m_running = false;
    // A Stop that came too late to be delivered does not linger in StopRequested.
    m_stopRequested = false;
    if (m_widgets.running)
        m_widgets.running(false);
}

void QtFrontend::Yield() {
    if (UiThread::IsCurrent()) {
        // Code that still runs on the interface thread lets the window repaint here.
        QCoreApplication::processEvents();
        return;
    }
    // On the worker thread, Yield is a progress point where a requested stop ends the body.
    CheckStop();
}

void QtFrontend::MenuEnable(const DataState& state) {
    OnUi(
        [this, state] {
            if (m_widgets.menuEnable)
                m_widgets.menuEnable(state);
        },
        false);
}

void QtFrontend::MenuDisable() {
    OnUi(
        [this] {
            if (m_widgets.menuDisable)
                m_widgets.menuDisable();
        },
        false);
}

void QtFrontend::ReportRuntimeError(const MessageBox& report) {
    OnUi(
        [&] {
            m_presenter.Show(BoxParent(), report);
            // The exit runs on the interface thread only after the report box was closed. With
            // EndProgramNow the process ends there, and the waiting caller never resumes.
            m_exit(kRuntimeErrorStatus);
        },
        true);
}

void QtFrontend::ShowCodonWarning(Session& session) {
    OnUi(
        [&] {
            // Thrown on the interface thread, inside the waited-for call.
            if (!m_widgets.codonWarning)
                throw std::logic_error("the reading-frame warning was never set up");
            m_widgets.codonWarning(session, BoxParent());
        },
        true);
}
