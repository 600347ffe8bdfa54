#include "core/ui/QtFrontend.h"

#include "core/ui/MessagePresenter.h"
#include "core/ui/ReportView.h"
#include "core/ui/TextConvert.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

void EndProgramNow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

QtFrontend::QtFrontend(MessagePresenter& presenter, ExitFunction exit)
    : m_presenter(presenter), m_exit(exit ? std::move(exit) : ExitFunction(EndProgramNow)) {}

QWidget* QtFrontend::BoxParent() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_widgets.window;
}

void QtFrontend::ShowMessage(const MessageBox& box) {
    m_presenter.Show(BoxParent(), box);
}

bool QtFrontend::AskYesNo(const MessageBox& question) {
    return m_presenter.Ask(BoxParent(), question);
}

void QtFrontend::Log(const std::string& line) {
    if (m_widgets.log == nullptr)
        return;
    m_widgets.log->appendPlainText(ToQt(line));
    QScrollBar* bar = m_widgets.log->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void QtFrontend::SetStatus(const std::string& text) {
    if (m_widgets.status != nullptr)
        m_widgets.status->setText(ToQt(text));
}

void QtFrontend::PlaceProgressBar(bool show) {
    if (!show || m_widgets.progress == nullptr)
        return;
    m_widgets.progress->setVisible(true);
    m_widgets.progress->setValue(0);
}

void QtFrontend::SetProgressMax(int max) {
    if (m_widgets.progress != nullptr)
        m_widgets.progress->setMaximum(max);
}

void QtFrontend::SetProgress(int value) {
    if (m_widgets.progress != nullptr)
        m_widgets.progress->setValue(value);
}

void QtFrontend::ShowReport(const std::string& path, const std::string& anchor) {
    if (m_widgets.report != nullptr)
        m_widgets.report->ShowFile(PathToQt(path), ToQt(anchor));
}

void QtFrontend::ShowConvertedFile(const std::string& path, const std::string& formatName) {
    if (!m_widgets.viewer)
        throw std::logic_error("the viewer of converted files was never set up");
    m_widgets.viewer(path, formatName, BoxParent());
}

void QtFrontend::Yield() {
    QCoreApplication::processEvents();
}

void QtFrontend::MenuEnable() {
    if (m_widgets.menuEnable)
        m_widgets.menuEnable();
}

void QtFrontend::MenuDisable() {
    if (m_widgets.menuDisable)
        m_widgets.menuDisable();
}

void QtFrontend::ReportRuntimeError(const MessageBox& report) {
    m_presenter.Show(BoxParent(), report);
    m_exit(kRuntimeErrorStatus);
}

void QtFrontend::ShowCodonWarning(Session& session) {
    if (!m_widgets.codonWarning)
        throw std::logic_error("the reading-frame warning was never set up");
    m_widgets.codonWarning(session, BoxParent());
}
