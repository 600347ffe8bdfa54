/*
 * An application-wide event filter that, between Start and Finish, hooks each profile dialog as it
 * is shown (object name frmLoadProf) and each QFileDialog whose parent's window is that dialog.
 * Start resets the result and installs the filter; Finish removes it and reports what was seen.
 * The kWatched property marks widgets already hooked, so a dialog shown again gets no second
 * connection.
 */
#include "workbench/ProfileFileWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>

namespace {

constexpr const char* kProfileDialog = "frmLoadProf";
constexpr const char* kWatched = "tavrinProfileFileWatched";

} // namespace

void ProfileFileWatch::Start() {
    m_accepted = false;
    m_chosen.clear();
    // std::exchange returns the old flag, so a second Start without a Finish resets the result but
    // does not install the filter twice.
    if (!std::exchange(m_watching, true))
        QCoreApplication::instance()->installEventFilter(this);
}

std::optional<QString> ProfileFileWatch::Finish() {
    if (std::exchange(m_watching, false))
        QCoreApplication::instance()->removeEventFilter(this);
    // A file chosen in a dialog that was then cancelled is dropped here.
    if (!m_accepted)
        return std::nullopt;
    return m_chosen;
}

bool ProfileFileWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType() ||
        watched->property(kWatched).toBool())
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr)
        return false;
    if (dialog->objectName() == QLatin1String(kProfileDialog)) {
        dialog->setProperty(kWatched, true);
        connect(dialog, &QDialog::accepted, this, [this] { m_accepted = true; });
        return false;
    }
    auto* files = qobject_cast<QFileDialog*>(dialog);
    const QWidget* owner = files != nullptr ? files->parentWidget() : nullptr;
    // m_chosen keeps only the last file selected, so a later open or save replaces an earlier one.
    if (owner != nullptr && owner->window()->objectName() == QLatin1String(kProfileDialog)) {
        files->setProperty(kWatched, true);
        connect(files, &QFileDialog::fileSelected, this,
                [this](const QString& file) { m_chosen = file; });
    }
    return false;
}
