#pragma once

#include <QPointF>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPrinter;
class QStackedLayout;
class QWebEnginePage;
class QWebEngineView;
class ReportFeed;
class ReportPage;

// The main window's report view ("WebOutput"): the report file, or the blank page, shown in a web
// view that lays the report out in a process of its own, so that the window never waits for it
// however long the report grows. After each analysis only the new section is read and added, and
// the view jumps to its anchor; everything above stays as laid out.
//
// When the report is long, its page's process has much to look after (a collector that walks
// every element of every section now and then), and a new section could take it a second or more
// to show; so could a page still taking in a long section before it. The new section's beginning
// is then shown at once in a small page of its own laid over the report, until the report shows
// it.
//
// A link of the report (a picture, an expanded view) opens in the view in place of the report;
// Back (the button above it, Alt+Left or Backspace) returns to the report where it was. Files a
// browser cannot show (PostScript pages, metafiles) open in the desktop's program for them.
class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // Shows the file scrolled to the anchor ("" = the top of a new file, else where the view
    // stands). The file is read again from disk; when it is the one shown, grown since, only what
    // it gained is read. Returns at once with the number of this display, which Shown and
    // Complete carry when its first screen is painted and when all of it is in.
    int ShowFile(const QString& path, const QString& anchor = {});
    // The file shown now ("" before the first display).
    QString ShownFile() const;
    // Whether all of the shown file is in the page.
    bool IsComplete() const;
    // The last display whose first screen is painted (0 before any).
    int ShownDisplay() const { return m_shownDisplay; }

    // Five zoom levels, 0 (smallest) to 4 (largest); others are ignored. The view keeps its
    // place in the report across a change.
    static constexpr int kZoomLevels = 5;
    void SetZoom(int level);
    int Zoom() const { return m_zoom; }
    // The scale of a zoom level.
    static double ZoomFactor(int level);

    // Of the page shown (the report, or a followed link).
    void SelectAll();
    void Copy();
    QString SelectedText() const;

    // Prints the page shown on the printer, once all of the report is in; the view keeps the
    // printer until PrintFinished. A request while one is printing is ignored.
    void Print(std::unique_ptr<QPrinter> printer);
    // Writes the page shown as a PDF file, once all of the report is in; PdfSaved tells how that
    // went.
    void SaveAsPdf(const QString& path);
    // Waits (events go on) until the prints and PDF files under way are done, at most timeoutMs:
    // the page writes into them from its own process and must not outlive the view meanwhile.
    void FinishOutput(int timeoutMs);

    // A followed link shown in place of the report.
    bool ShowsLink() const;
    QUrl LinkShown() const;
    // One step back in the followed links, and from the first back to the report.
    void GoBack();
    // Opens a file the view cannot show; by default the desktop's program for it. Tests put a
    // recorder in its place.
    void SetExternalOpener(std::function<void(const QUrl&)> open);
    // How much of a long report the page holds at most (see ReportFeed); tests make it small.
    void SetMostShown(qint64 bytes);

    // The report's page, for what reads the page directly (tests, the benchmark).
    QWebEnginePage* Page() const;
    // The page the reader sees: the report's, or that of the followed link shown in its place.
    QWebEnginePage* ShownPage() const;

signals:
    void Shown(int display);
    void Complete(int display);
    void PrintFinished(bool ok);
    void PdfSaved(const QString& path, bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowLink(const QUrl& url);
    void BuildPreview();
    void Preview(const QString& path, const QString& anchor, bool reportBusy);
    void ReportShown(int display);
    void EndPreview();
    void BuildLinkPane();
    void ShowReportPane();
    void ReturnToReport();
    QWebEngineView* ShownView() const;
    void WhenComplete(std::function<void()> action);
    void ContextMenu(QWebEngineView* view, const QPoint& at);

    ReportPage* m_page = nullptr;
    QWebEngineView* m_web = nullptr;
    std::unique_ptr<ReportFeed> m_feed;
    // The page over the report that shows a new section's beginning first.
    ReportPage* m_previewPage = nullptr;
    QWebEngineView* m_previewWeb = nullptr;
    std::unique_ptr<ReportFeed> m_previewFeed;
    int m_previewDisplay = 0; // the preview page's own number of the display on its way
    int m_previewFor = 0;     // the report's display it shows (0 = none)
    bool m_previewUp = false;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_linkPane = nullptr;
    QWebEngineView* m_linkWeb = nullptr;
    QLabel* m_linkLabel = nullptr;
    QUrl m_linkUrl;
    // Where the reader was in the report when a link was followed from it.
    QPointF m_readerPlace;
    bool m_freshLink = false;
    QAction* m_back = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_selectAll = nullptr;
    int m_zoom = 2;
    int m_lastDisplay = 0;
    int m_shownDisplay = 0;
    int m_completeDisplay = 0;
    std::vector<std::function<void()>> m_whenComplete;
    std::unique_ptr<QPrinter> m_printer;
    int m_outputsUnderWay = 0;
    std::function<void(const QUrl&)> m_openExternally;
};
