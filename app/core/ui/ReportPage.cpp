#include "core/ui/ReportPage.h"

#include <QFile>
#include <QLoggingCategory>
#include <QWebEngineSettings>
#include <stdexcept>
#include <utility>

// The page is compiled into the static GUI library, whose resources must be registered by hand,
// from outside any namespace.
static void RegisterReportViewResources() {
    Q_INIT_RESOURCE(reportview);
}

namespace {

// What the page's script says besides its notices, for whoever debugs the page
// (QT_LOGGING_RULES="tavrin.reportview.debug=true").
Q_LOGGING_CATEGORY(lcReportView, "tavrin.reportview", QtWarningMsg)

const QString kNotice = QStringLiteral("tavrin:");

} // namespace

ReportPage::ReportPage(QObject* parent) : QWebEnginePage(parent) {
    // The report's pictures are local files.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(this, &QWebEnginePage::loadFinished, this, &ReportPage::ShellLoaded);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_ready = false;
        LoadShell();
    });
    LoadShell();
}

void ReportPage::LoadShell() {
    static const bool registered = [] {
        RegisterReportViewResources();
        return true;
    }();
    (void)registered;
    QFile shell(QStringLiteral(":/reportview/reportview.html"));
    if (!shell.open(QIODevice::ReadOnly))
        throw std::logic_error("the report view's page is missing from the program's resources");
    // A file: base gives the page the right to show the report's local pictures.
    setHtml(QString::fromUtf8(shell.readAll()), QUrl(QStringLiteral("file:///")));
}

void ReportPage::ShellLoaded(bool ok) {
    if (!ok)
        return;
    const bool reloaded = m_loadedOnce;
    m_loadedOnce = true;
    m_ready = true;
    if (reloaded) {
        // What was waiting was meant for the page that is gone.
        m_waiting.clear();
        emit Emptied();
        return;
    }
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString& script : waiting)
        runJavaScript(script);
}

void ReportPage::Call(const QString& script) {
    if (m_ready)
        runJavaScript(script);
    else
        m_waiting.append(script);
}

void ReportPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message,
                                          int, const QString&) {
    // The page's own notices; the report has no script of its own to hear from.
    if (!message.startsWith(kNotice)) {
        qCDebug(lcReportView) << message;
        return;
    }
    const QStringList words = message.mid(kNotice.size()).split(QLatin1Char(' '));
    if (words.size() != 2)
        return;
    bool ok = false;
    const int display = words[1].toInt(&ok);
    if (!ok)
        return;
    if (words[0] == QLatin1String("shown"))
        emit Shown(display);
    else if (words[0] == QLatin1String("complete"))
        emit Complete(display);
}

bool ReportPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!isMainFrame)
        return true;
    if (type == NavigationTypeLinkClicked) {
        emit LinkFollowed(url);
        return false;
    }
    // Only the page itself is ever loaded here; a reload of it starts the report over.
    return url.scheme() == QLatin1String("data") || url.isEmpty();
}
