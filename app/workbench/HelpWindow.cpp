/*
 * Builds the user guide window: a splitter with a tab pane on the left and the reading page on the
 * right. The tab pane holds the contents and index pages, read as HTML files from the given
 * folder. Links clicked in either navigation page are not followed there; they open in the reading
 * page, whose external links go to the system browser. ShowTopic chooses the tab, loads the
 * introduction or a message saying it is missing, and brings the window forward.
 */
#include "workbench/HelpWindow.h"

#include "core/ui/Icons.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>

namespace {

QTextBrowser* MakeNavigation(const QString& objectName) {
    auto* browser = new QTextBrowser;
    browser->setObjectName(objectName);
    // Clicks still emit anchorClicked, but the navigation page itself stays where it is.
    browser->setOpenLinks(false);
    return browser;
}

} // namespace

HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(helpFolder) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Tavrin Help"));
    setWindowIcon(ProgramIcon());
    // Closing the window destroys it along with all its widgets.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* contents = MakeNavigation(QStringLiteral("helpContents"));
    auto* index = MakeNavigation(QStringLiteral("helpIndex"));
    m_navigation = new QTabWidget;
    m_navigation->addTab(contents, QStringLiteral("&Contents"));
    m_navigation->addTab(index, QStringLiteral("&Index"));
    m_page = new QTextBrowser;
    m_page->setObjectName(QStringLiteral("helpPage"));
    m_page->setOpenExternalLinks(true);

    auto* splitter = new QSplitter;
    splitter->addWidget(m_navigation);
    splitter->addWidget(m_page);
    splitter->setStretchFactor(1, 1);
    // The panes start 220 and 560 pixels wide; when the window is resized, extra space goes to the
    // reading page.
    splitter->setSizes({220, 560});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(820, 600);

    const QDir dir(m_folder);
    // Each navigation browser loads its own page from the folder, and its link clicks are routed
    // to the reading page.
    for (auto [browser, page] : {std::pair{contents, kContents}, std::pair{index, kIndex}}) {
        browser->setSource(QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(page))));
        connect(browser, &QTextBrowser::anchorClicked, m_page,
                [this](const QUrl& url) { m_page->setSource(url); });
    }
}

void HelpWindow::ShowTopic(Pane pane) {
    // Index 0 is the contents tab and 1 the index tab, the order in which addTab ran.
    m_navigation->setCurrentIndex(pane == Pane::Contents ? 0 : 1);
    const QString intro = QDir(m_folder).filePath(QString::fromLatin1(kIntroduction));
    // Checking first lets a missing guide show a readable message, with the folder in native
    // separators, instead of an empty page.
    if (QFileInfo::exists(intro))
        m_page->setSource(QUrl::fromLocalFile(intro));
    else
        m_page->setPlainText(QStringLiteral("The user guide was not found in ") +
                             QDir::toNativeSeparators(m_folder) +
                             QStringLiteral(". Please re-install the program."));
    show();
    raise();
    activateWindow();
}
