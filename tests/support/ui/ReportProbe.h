#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWebEnginePage;
class ReportView;

// Questions a test asks the report view's page. The page lives in another process, so each one is
// sent and its answer waited for (a test that gets none fails rather than waits forever).
namespace ReportProbe {

// Runs the event loop until done() holds or the time is up; whether it holds. (Qt WebEngine's
// work on this thread runs on the event loop's timers, which QTest::qWait, sleeping between
// passes, slows down many times over.)
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000);

// The value of a script run in the page; an invalid QVariant when no answer came.
QVariant Evaluate(QWebEnginePage* page, const QString& script);

// Waits until the display's first screen is painted, or until all of the shown file is in.
bool WaitShown(const ReportView& view, int display);
bool WaitComplete(const ReportView& view);

// The report's text as the page shows it.
QString Text(const ReportView& view);
// How far below the top of the view the anchor of that name is, in pixels of the page.
double AnchorTop(const ReportView& view, const QString& anchor);
// How far the report is scrolled down, in pixels of the page.
double ScrollTop(const ReportView& view);

} // namespace ReportProbe
