/*
 * Holds the report's web view, a preview view beneath it, and a pane for followed links that is
 * built on first use. ShowFile hands the file to a ReportFeed. When the page already holds a lot,
 * or is still taking in an earlier section, Preview sends the start of the new section to a second
 * page, raises it once it is painted, and lowers it when the report reaches that display,
 * scrolling the report to where the reader went. Display numbers returned by the feeds tie the
 * pages' Shown and Complete signals to those calls, and WhenComplete holds print and PDF actions
 * until the latest display is complete. Links either jump to an anchor, open in an outside
 * program, or load in the link pane, and Back restores the reader's place.
 */
#include "core/ui/ReportView.h"

#include "core/ui/ReportFeed.h"
#include "core/ui/ReportPage.h"

#include <QAction>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <array>

namespace {

// The scale of each zoom level, smallest to largest.
constexpr std::array<double, ReportView::kZoomLevels> kZoomScale{0.7, 0.85, 1.0, 1.2, 1.45};

// A new section is shown first in the preview when the report page already holds this much.
constexpr qint64 kPreviewAbove = 1024 * 1024;
// How much of the new section the preview shows: screens more than a reader gets through before
// the report has it.
constexpr qint64 kPreviewBytes = 256 * 1024;

// Kinds of file a browser does not show; they open in the desktop's program.
bool OpensOutside(const QUrl& url) {
    // The suffix is taken from the URL path and lower-cased, so "Figure.EPS" opens outside too.
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return suffix == QLatin1String("ps") || suffix == QLatin1String("eps") ||
           suffix == QLatin1String("wmf") || suffix == QLatin1String("emf");
}

} // namespace

ReportView::ReportView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WebOutput"));
    // The default opener; SetExternalOpener can replace it.
    m_openExternally = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    m_web = new QWebEngineView(this);
    m_web->setObjectName(QStringLiteral("webReport"));
    m_page = new ReportPage(m_web);
    m_web->setPage(m_page);
    // The feed is a member, so it is destroyed before the QWidget base deletes m_web and the page
    // with it; its reference to the page never dangles.
    m_feed = std::make_unique<ReportFeed>(*m_page);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_web);
    setFocusProxy(m_web);

    m_back = new QAction(QIcon::fromTheme(QStringLiteral("go-previous")), tr("Back"), this);
    m_back->setObjectName(QStringLiteral("actBack"));
    // Backspace also goes back; WidgetWithChildrenShortcut limits both keys to when focus is
    // inside this view.
    m_back->setShortcuts({QKeySequence(QKeySequence::Back), QKeySequence(Qt::Key_Backspace)});
    m_back->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_back->setEnabled(false);
    connect(m_back, &QAction::triggered, this, &ReportView::GoBack);
    addAction(m_back);
    m_copy = new QAction(tr("Copy"), this);
    connect(m_copy, &QAction::triggered, this, &ReportView::Copy);
    m_selectAll = new QAction(tr("Select All"), this);
    connect(m_selectAll, &QAction::triggered, this, &ReportView::SelectAll);

    // The page's own menu would offer to reload or leave the report.
    m_web->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_web, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ContextMenu(m_web, at); });

    connect(m_page, &ReportPage::Shown, this, &ReportView::ReportShown);
    connect(m_page, &ReportPage::Complete, this, [this](int display) {
        // The maximum keeps a late answer for an older display from lowering the count.
        m_completeDisplay = std::max(m_completeDisplay, display);
        // The list is taken before it runs, so an action that queues another through WhenComplete
        // cannot change the list being iterated.
        if (IsComplete())
            for (auto& action : std::exchange(m_whenComplete, {}))
                action();
        emit Complete(display);
    });
    connect(m_page, &ReportPage::Emptied, this, [this] {
        // The renderer restarted: the feed sends the file again from its start, and the new
        // display number makes IsComplete wait for the resend. Nothing is sent when no file was
        // ever shown.
        if (!m_feed->Path().isEmpty())
            m_lastDisplay = m_feed->Resend();
    });
    connect(m_page, &ReportPage::LinkFollowed, this, &ReportView::FollowLink);
    m_web->setZoomFactor(kZoomScale[static_cast<std::size_t>(m_zoom)]);
    BuildPreview();
}

void ReportView::BuildPreview() {
    // Shown all the time under the report, so that its page paints and is ready to be raised.
    m_previewWeb = new QWebEngineView(this);
    m_previewWeb->setObjectName(QStringLiteral("webPreview"));
    m_previewPage = new ReportPage(m_previewWeb);
    m_previewWeb->setPage(m_previewPage);
    m_previewWeb->setZoomFactor(ZoomFactor(m_zoom));
    m_previewWeb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_previewWeb, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ContextMenu(m_previewWeb, at); });
    m_previewFeed = std::make_unique<ReportFeed>(*m_previewPage);
    connect(m_previewPage, &ReportPage::LinkFollowed, this, &ReportView::FollowLink);
    connect(m_previewPage, &ReportPage::Shown, this, [this](int display) {
        // The preview is raised only for the latest preview call, while a preview is pending, and
        // only if the report has not already shown that display itself.
        if (display != m_previewDisplay || m_previewFor == 0 || m_shownDisplay >= m_previewFor)
            return;
        // It is sized to cover the whole view before it is raised over the report.
        m_previewWeb->setGeometry(rect());
        m_previewWeb->raise();
        m_previewUp = true;
        // The display now counts as shown, so a later Shown from this preview cannot raise it
        // twice.
        m_shownDisplay = m_previewFor;
        emit Shown(m_previewFor);
    });
    m_previewWeb->setGeometry(rect());
    // Lowered but still visible, so its page keeps painting and is ready to be raised at once.
    m_previewWeb->lower();
}

void ReportView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The preview is not in the stacked layout, so it is resized here to keep covering the view.
    m_previewWeb->setGeometry(rect());
}

void ReportView::Preview(const QString& path, const QString& anchor, bool reportBusy) {
    const qint64 from = m_feed->LastFrom();
    const qint64 to = m_feed->LastTo();
    // Example: the report held 2,097,152 bytes before the new section and now ends at 2,600,000;
    // from is at least kPreviewAbove, so the preview shows [2,097,152, 2,359,296). A from of 0
    // means a new file shown from its start, and to <= from means nothing was added.
    if ((from < kPreviewAbove && !reportBusy) || from == 0 || to <= from) {
        EndPreview();
        return;
    }
    // The report display this preview stands in for; 0 means no preview is pending.
    m_previewFor = m_lastDisplay;
    m_previewDisplay =
        m_previewFeed->ShowRange(path, from, std::min(to, from + kPreviewBytes), anchor);
}

void ReportView::ReportShown(int display) {
    // The report has reached the previewed display, or a later one.
    if (m_previewFor != 0 && display >= m_previewFor) {
        if (m_previewUp) {
            // Where the reader went in the preview, from the section's start, the report goes.
            m_previewPage->runJavaScript(
                QStringLiteral("tavrin.offset()"),
                [page = QPointer<ReportPage>(m_page)](const QVariant& delta) {
                    if (page && delta.toDouble() != 0)
                        page->runJavaScript(
                            QStringLiteral("window.scrollBy(0, %1)").arg(delta.toDouble()));
                });
        }
        EndPreview();
    }
    // The maximum keeps an older display's Shown from lowering the count.
    m_shownDisplay = std::max(m_shownDisplay, display);
    emit Shown(display);
}

void ReportView::EndPreview() {
    m_previewFor = 0;
    if (std::exchange(m_previewUp, false))
        m_previewWeb->lower();
}

ReportView::~ReportView() = default;

int ReportView::ShowFile(const QString& path, const QString& anchor) {
    ShowReportPane();
    // A page still taking in an earlier section comes to this one only after it.
    const bool busy = !IsComplete();
    m_lastDisplay = m_feed->Show(path, anchor);
    Preview(path, anchor, busy);
    return m_lastDisplay;
}

QString ReportView::ShownFile() const {
    return m_feed->Path();
}

bool ReportView::IsComplete() const {
    // Complete once the page has reported the latest display and the feed has no parts left to
    // send.
    return m_completeDisplay >= m_lastDisplay && !m_feed->Sending();
}

double ReportView::ZoomFactor(int level) {
    return kZoomScale[static_cast<std::size_t>(std::clamp(level, 0, kZoomLevels - 1))];
}

void ReportView::SetZoom(int level) {
    // An out-of-range level is ignored and the zoom stays as it was.
    if (level < 0 || level >= kZoomLevels)
        return;
    m_zoom = level;
    m_web->setZoomFactor(ZoomFactor(level));
    m_previewWeb->setZoomFactor(ZoomFactor(level));
    // The link view exists only after the first followed link.
    if (m_linkWeb != nullptr)
        m_linkWeb->setZoomFactor(ZoomFactor(level));
}

QWebEngineView* ReportView::ShownView() const {
    return ShowsLink() ? m_linkWeb : m_web;
}

void ReportView::SelectAll() {
    ShownView()->page()->triggerAction(QWebEnginePage::SelectAll);
}

void ReportView::Copy() {
    ShownView()->page()->triggerAction(QWebEnginePage::Copy);
}

QString ReportView::SelectedText() const {
    return ShownView()->page()->selectedText();
}

void ReportView::WhenComplete(std::function<void()> action) {
    // A followed link is not fed by the feed, so the action runs at once while one is shown.
    if (IsComplete() || ShowsLink())
        action();
    else
        m_whenComplete.push_back(std::move(action));
}

void ReportView::Print(std::unique_ptr<QPrinter> printer) {
    // Only one print runs at a time; a request made while m_printer is held is dropped without
    // PrintFinished.
    if (m_printer)
        return;
    m_printer = std::move(printer);
    // The view is taken when Print is called, and the action may run later, so it is held by
    // QPointer. m_printer keeps the printer alive until printFinished.
    WhenComplete([this, view = QPointer<QWebEngineView>(ShownView())] {
        if (!view) {
            m_printer.reset();
            emit PrintFinished(false);
            return;
        }
        // Counts started prints and PDFs, so FinishOutput knows what it is waiting for.
        ++m_outputsUnderWay;
        connect(
            view, &QWebEngineView::printFinished, this,
            [this](bool ok) {
                --m_outputsUnderWay;
                m_printer.reset();
                emit PrintFinished(ok);
            },
            Qt::SingleShotConnection);
        view->print(m_printer.get());
    });
}

void ReportView::SaveAsPdf(const QString& path) {
    WhenComplete([this, path, view = QPointer<QWebEngineView>(ShownView())] {
        if (!view) {
            emit PdfSaved(path, false);
            return;
        }
        ++m_outputsUnderWay;
        connect(
            view, &QWebEngineView::pdfPrintingFinished, this,
            [this](const QString& file, bool ok) {
                --m_outputsUnderWay;
                emit PdfSaved(file, ok);
            },
            Qt::SingleShotConnection);
        view->printToPdf(path);
    });
}

void ReportView::FinishOutput(int timeoutMs) {
    if (m_outputsUnderWay == 0)
        return;
    // Waits in a local loop until every started output has finished or the timeout passes,
    // whichever comes first.
    QEventLoop loop;
    const auto check = [&] {
        if (m_outputsUnderWay == 0)
            loop.quit();
    };
    connect(this, &ReportView::PdfSaved, &loop, check, Qt::QueuedConnection);
    connect(this, &ReportView::PrintFinished, &loop, check, Qt::QueuedConnection);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ReportView::ShowsLink() const {
    return m_linkPane != nullptr && m_stack->currentWidget() == m_linkPane;
}

QUrl ReportView::LinkShown() const {
    if (!ShowsLink())
        return {};
    // Until the page has come, the link followed.
    return m_linkWeb->url().isEmpty() ? m_linkUrl : m_linkWeb->url();
}

void ReportView::SetExternalOpener(std::function<void(const QUrl&)> open) {
    m_openExternally = std::move(open);
}

void ReportView::SetMostShown(qint64 bytes) {
    m_feed->SetMostShown(bytes);
}

QWebEnginePage* ReportView::Page() const {
    return m_page;
}

QWebEnginePage* ReportView::ShownPage() const {
    return ShownView()->page();
}

void ReportView::FollowLink(const QUrl& url) {
    // A link to an anchor of the report itself stays in the report.
    const QUrl target = url.adjusted(QUrl::RemoveFragment);
    if (url.hasFragment() && (target == QUrl::fromLocalFile(ShownFile()) ||
                              (target.isLocalFile() && QFileInfo(target.toLocalFile()).isDir()))) {
        m_lastDisplay = m_feed->Jump(url.fragment(QUrl::FullyDecoded));
        return;
    }
    if (url.isLocalFile() && OpensOutside(url)) {
        m_openExternally(url);
        return;
    }
    // The page tells its place in pixels of the screen, the script takes them in the page's own.
    if (!ShowsLink())
        m_readerPlace = m_page->scrollPosition() / m_web->zoomFactor();
    BuildLinkPane();
    // Tells the next loadFinished to clear the history, so Back from this first page leads to the
    // report.
    m_freshLink = true;
    m_linkUrl = url;
    m_linkWeb->load(url);
    m_linkLabel->setText(url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName()
                                           : url.toDisplayString());
    m_stack->setCurrentWidget(m_linkPane);
    m_back->setEnabled(true);
    m_linkWeb->setFocus();
}

void ReportView::BuildLinkPane() {
    if (m_linkPane != nullptr)
        return;
    m_linkPane = new QWidget(this);
    auto* layout = new QVBoxLayout(m_linkPane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    auto* back = new QToolButton(m_linkPane);
    back->setObjectName(QStringLiteral("cmdBack"));
    back->setDefaultAction(m_back);
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_linkLabel = new QLabel(m_linkPane);
    m_linkLabel->setObjectName(QStringLiteral("lblLink"));
    bar->addWidget(back);
    bar->addWidget(m_linkLabel, 1);
    layout->addLayout(bar);

    m_linkWeb = new QWebEngineView(m_linkPane);
    m_linkWeb->setObjectName(QStringLiteral("webLink"));
    m_linkWeb->setZoomFactor(ZoomFactor(m_zoom));
    m_linkWeb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_linkWeb, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ContextMenu(m_linkWeb, at); });
    // Back from the first followed page leads to the report, not to what was followed before.
    connect(m_linkWeb, &QWebEngineView::loadFinished, this, [this] {
        if (std::exchange(m_freshLink, false))
            m_linkWeb->history()->clear();
    });
    layout->addWidget(m_linkWeb, 1);
    m_stack->addWidget(m_linkPane);

    // A link the browser offers to download is a kind it cannot show.
    connect(m_linkWeb->page()->profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* download) {
                // The profile may also serve other pages, and their downloads are not handled
                // here.
                if (m_linkWeb == nullptr || download->page() != m_linkWeb->page())
                    return;
                download->cancel();
                m_openExternally(download->url());
                // When the download was the followed link itself and there is nothing to go back
                // to, the report returns instead of an empty pane.
                if (!m_linkWeb->history()->canGoBack())
                    ReturnToReport();
            });
}

void ReportView::ShowReportPane() {
    m_stack->setCurrentWidget(m_web);
    m_back->setEnabled(false);
}

void ReportView::GoBack() {
    if (!ShowsLink())
        return;
    // Back first moves through the followed pages; from the first one it returns to the report.
    if (m_linkWeb->history()->canGoBack()) {
        m_linkWeb->back();
        return;
    }
    ReturnToReport();
    m_web->setFocus();
}

// The report comes back at the text size the menu chose, whatever size the reader gave the
// followed page, and at the place the reader left: a page hidden behind another may be laid out
// again meanwhile, which moves it.
void ReportView::ReturnToReport() {
    ShowReportPane();
    m_web->setZoomFactor(ZoomFactor(m_zoom));
    // For example, a place of (0, 1000) becomes "tavrin.restore(0.0, 1000.0)". Call waits if the
    // page is still loading.
    m_page->Call(QStringLiteral("tavrin.restore(%1, %2)")
                     .arg(m_readerPlace.x(), 0, 'f', 1)
                     .arg(m_readerPlace.y(), 0, 'f', 1));
}

void ReportView::ContextMenu(QWebEngineView* view, const QPoint& at) {
    QMenu menu(this);
    // Back is offered only while a followed link is shown.
    if (ShowsLink())
        menu.addAction(m_back);
    menu.addAction(m_copy);
    menu.addAction(m_selectAll);
    menu.exec(view->mapToGlobal(at));
}
