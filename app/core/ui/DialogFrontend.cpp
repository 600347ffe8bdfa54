/*
 * Sends the dialog's own status text and progress bar changes through UiThread::Run with wait
 * false; each lambda captures the widget pointer and a copy of the value, so the caller's string
 * or number need not outlive the call.
 */
#include "core/ui/DialogFrontend.h"

#include "core/ui/TextConvert.h"
#include "core/ui/UiThread.h"

#include <QLabel>
#include <QProgressBar>

// The dialog's widgets are touched on the interface thread only, whichever thread reports.

void DialogFrontend::SetStatus(const std::string& text) {
    UiThread::Run(
        m_status, [status = m_status, t = ToQt(text)] { status->setText(t); }, false);
}

// Hiding does nothing here, and showing only resets the bar to 0; it never changes the bar's
// visibility.
void DialogFrontend::PlaceProgressBar(bool show) {
    if (show)
        UiThread::Run(
            m_progress, [progress = m_progress] { progress->setValue(0); }, false);
}

void DialogFrontend::SetProgressMax(int max) {
    UiThread::Run(
        m_progress, [progress = m_progress, max] { progress->setMaximum(max); }, false);
}

void DialogFrontend::SetProgress(int value) {
    UiThread::Run(
        m_progress, [progress = m_progress, value] { progress->setValue(value); }, false);
}
