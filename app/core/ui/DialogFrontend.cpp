#include "core/ui/DialogFrontend.h"

#include "core/ui/TextConvert.h"

#include <QLabel>
#include <QProgressBar>

void DialogFrontend::SetStatus(const std::string& text) {
    m_status->setText(ToQt(text));
}

void DialogFrontend::PlaceProgressBar(bool show) {
    if (show)
        m_progress->setValue(0);
}

void DialogFrontend::SetProgressMax(int max) {
    m_progress->setMaximum(max);
}

void DialogFrontend::SetProgress(int value) {
    m_progress->setValue(value);
}
