#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

// The page the report is shown in: a small page of our own that receives the report in parts and
// writes them into itself (resources/reportview.html). It tells when a display's first screen is
// painted and when all of it is in, and hands followed links to its view instead of leaving the
// report: the report stays as it is behind a followed link.
class ReportPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit ReportPage(QObject* parent = nullptr);

    // Runs a call of the page's script, in order with the others; calls made while the page is
    // still loading wait for it.
    void Call(const QString& script);
    bool IsReady() const { return m_ready; }

signals:
    // The first screen of a display is painted (or, while hidden, written).
    void Shown(int display);
    // Every part of a display is in the page.
    void Complete(int display);
    // The page lost what it showed (it was loaded again, or its process ended) and is ready for
    // the report from its start.
    void Emptied();
    // The user followed a link of the report.
    void LinkFollowed(const QUrl& url);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void LoadShell();
    void ShellLoaded(bool ok);

    bool m_ready = false;
    bool m_loadedOnce = false;
    QStringList m_waiting;
};
