// The report view: a web page in its own process, sent the report file in parts; what it shows is
// read back from the page.
#include "ReportViewTest.h"

#include "ReportProbe.h"
#include "TempDir.h"
#include "core/ui/ReportView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

using namespace ReportProbe;

namespace {

const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                         R"(<rect width="40" height="30" fill="red"/></svg>)";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A section as an analysis writes it: its anchor, a heading, and a table of rows.
std::string Section(const std::string& anchor, const std::string& title, int rows) {
    std::string s = "<a name=\"" + anchor + "\"></a><h3>" + title +
                    "</h3>\r\n"
                    "<table border=\"2\" cellspacing=\"0\" cellpadding=\"4\">\r\n";
    for (int i = 1; i <= rows; ++i)
        s += "<tr><td><center>ST" + std::to_string(i) + "</center></td>\r\n<td><center>" + title +
             "</center></td></tr>\r\n";
    return s + "</table>\r\n";
}

// A view of a size a user would have, shown.
struct ShownView {
    ShownView() {
        view.resize(600, 400);
        view.show();
    }
    int Show(const std::string& path, const std::string& anchor = {}) {
        const int display = view.ShowFile(Q(path), Q(anchor));
        if (!WaitShown(view, display) || !WaitComplete(view))
            QTest::qFail("the view did not show the file", __FILE__, __LINE__);
        return display;
    }
    int Count(const QString& selector) const {
        return Evaluate(view.Page(),
                        QStringLiteral("document.querySelectorAll('%1').length").arg(selector))
            .toInt();
    }
    ReportView view;
};

void Append(const TempDir& dir, const std::string& name, const std::string& text) {
    QFile file(Q(dir.File(name)));
    QVERIFY(file.open(QIODevice::Append));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace

void ReportViewTest::showsTheFileAgainAfterItChanged() {
    TempDir dir;
    ShownView v;
    dir.Write("~vextout.htm", "<HTML>\r\n<p>first run</p>\r\n");
    v.Show(dir.File("~vextout.htm"));
    QCOMPARE(Text(v.view).trimmed(), QStringLiteral("first run"));
    QCOMPARE(v.view.ShownFile(), Q(dir.File("~vextout.htm")));
    // Replaced, not grown: shown anew.
    dir.Write("~vextout.htm", "<HTML>\r\n<p>second run</p>\r\n");
    v.Show(dir.File("~vextout.htm"));
    QCOMPARE(Text(v.view).trimmed(), QStringLiteral("second run"));
    // Replaced by one of the same length.
    dir.Write("~vextout.htm", "<HTML>\r\n<p>third-run!</p>\r\n");
    v.Show(dir.File("~vextout.htm"));
    QCOMPARE(Text(v.view).trimmed(), QStringLiteral("third-run!"));
}

void ReportViewTest::addsOnlyWhatTheFileGained() {
    TempDir dir;
    ShownView v;
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("100", "One", 3));
    v.Show(dir.File("~vextout.htm"), "100");
    Append(dir, "~vextout.htm", Section("200", "Two", 3));
    v.Show(dir.File("~vextout.htm"), "200");
    Append(dir, "~vextout.htm", Section("300", "Three", 3) + Section("400", "Four", 3));
    v.Show(dir.File("~vextout.htm"), "400");
    // Each section once, the first part kept as it was and one part for each display.
    QCOMPARE(v.Count(QStringLiteral("h3")), 4);
    QCOMPARE(v.Count(QStringLiteral("table")), 4);
    QCOMPARE(v.Count(QStringLiteral("div.tavrin-part")), 3);
    QCOMPARE(Evaluate(v.view.Page(), QStringLiteral("Array.from(document.querySelectorAll('h3'))"
                                                    ".map(h => h.textContent).join()"))
                 .toString(),
             QStringLiteral("One,Two,Three,Four"));
    // Nothing new: the view only jumps.
    v.Show(dir.File("~vextout.htm"), "100");
    QCOMPARE(v.Count(QStringLiteral("h3")), 4);
    QVERIFY(qAbs(AnchorTop(v.view, QStringLiteral("100"))) < 2);
}

// A long table reaches the page in many pieces that end anywhere, inside a row, a tag or a
// character of several bytes; the page must hold the table the file holds.
void ReportViewTest::longTablesArriveWhole() {
    TempDir dir;
    ShownView v;
    std::string page = "<HTML>\r\n<a name=\"1\"></a><h3>Long</h3>\r\n<table border=\"1\">\r\n";
    int rows = 0;
    while (page.size() < 400000) {
        ++rows;
        page += "<tr><td>r" + std::to_string(rows) + "</td><td>Gen\xc3\xa8ve \xe2\x80\x93 " +
                std::to_string(rows % 7) + "</td></tr>\r\n";
    }
    page += "</table>\r\n<p>after</p>\r\n";
    dir.Write("~vextout.htm", page);
    v.Show(dir.File("~vextout.htm"), "1");
    QCOMPARE(v.Count(QStringLiteral("table")), 1);
    QCOMPARE(v.Count(QStringLiteral("tr")), rows);
    QCOMPARE(Evaluate(v.view.Page(), QStringLiteral("Array.from(document.querySelectorAll('td'))"
                                                    ".filter(td => td.textContent.startsWith("
                                                    "'Gen\\u00e8ve \\u2013 ')).length"))
                 .toInt(),
             rows);
    QCOMPARE(Evaluate(v.view.Page(), QStringLiteral("document.querySelector('p').textContent"))
                 .toString(),
             QStringLiteral("after"));
}

// Each part of the page lays out on its own; a table wider than the view still reaches past it.
void ReportViewTest::wideTablesScrollSideways() {
    TempDir dir;
    std::string row = "<tr>";
    for (int i = 0; i < 60; ++i)
        row += "<td>site" + std::to_string(i) + "</td>";
    dir.Write("~vextout.htm", "<HTML>\r\n<p>" + std::string(300, 'x') + " words " +
                                  std::string(300, 'y') + "</p><table border=\"1\">" + row +
                                  "</tr></table>\r\n");
    ShownView v;
    v.Show(dir.File("~vextout.htm"));
    QVERIFY(Evaluate(v.view.Page(), QStringLiteral("document.documentElement.scrollWidth > "
                                                   "innerWidth + 1000"))
                .toBool());
    QCOMPARE(Evaluate(v.view.Page(),
                      QStringLiteral("(function(){const td = document.querySelectorAll('td')[59];"
                                     "td.scrollIntoView({inline: 'end'});const r = "
                                     "td.getBoundingClientRect();return document.elementFromPoint("
                                     "r.left + 2, r.top + 2).textContent;})()"))
                 .toString(),
             QStringLiteral("site59"));
}

// A section added to a long report is shown first in a small page over the report, which gives
// way once the report shows the section itself.
void ReportViewTest::newSectionOfALongReportShowsFirstOverIt() {
    TempDir dir;
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("1", "Long", 20000));
    QVERIFY(dir.Read("~vextout.htm").size() > 1024 * 1024);
    ShownView v;
    v.Show(dir.File("~vextout.htm"), "1");
    auto* preview = v.view.findChild<QWebEngineView*>(QStringLiteral("webPreview"));
    auto* report = v.view.findChild<QWebEngineView*>(QStringLiteral("webReport"));
    QVERIFY(preview != nullptr && report != nullptr);
    Append(dir, "~vextout.htm", Section("2", "Short", 60));
    v.Show(dir.File("~vextout.htm"), "2");
    QVERIFY(Evaluate(preview->page(),
                     QStringLiteral("document.getElementById('tavrin-report').innerText"))
                .toString()
                .startsWith(QStringLiteral("Short")));
    // The report itself at the new section, in front again.
    QVERIFY(WaitUntil([&] { return qAbs(AnchorTop(v.view, QStringLiteral("2"))) < 2; }));
    QVERIFY(WaitUntil([&] {
        const auto children = v.view.children();
        return children.indexOf(report) > children.indexOf(preview);
    }));
    QCOMPARE(v.Count(QStringLiteral("h3")), 2);
}

void ReportViewTest::jumpsToTheAnchorOfEachNewSection() {
    TempDir dir;
    ShownView v;
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("100", "One", 200));
    v.Show(dir.File("~vextout.htm"), "100");
    QVERIFY(qAbs(AnchorTop(v.view, QStringLiteral("100"))) < 2);
    for (const char* anchor : {"200", "300"}) {
        Append(dir, "~vextout.htm", Section(anchor, anchor, 200));
        v.Show(dir.File("~vextout.htm"), anchor);
        QVERIFY(ScrollTop(v.view) > 0);
        QVERIFY2(qAbs(AnchorTop(v.view, Q(anchor))) < 2, anchor);
    }
    // A section begun in the same second as the one before has its anchor's name: the view shows
    // the new section.
    Append(dir, "~vextout.htm", Section("300", "Again", 200));
    v.Show(dir.File("~vextout.htm"), "300");
    QCOMPARE(
        Evaluate(v.view.Page(), QStringLiteral("document.elementFromPoint(10, 40).closest('div')"
                                               ".querySelector('h3').textContent"))
            .toString(),
        QStringLiteral("Again"));
    // A file of its own starts at its anchor, however far down.
    dir.Write("other.htm", "<HTML>\r\n" + Section("1", "A", 300) + Section("2", "B", 30));
    v.Show(dir.File("other.htm"), "2");
    QCOMPARE(v.Count(QStringLiteral("h3")), 2);
    QVERIFY(qAbs(AnchorTop(v.view, QStringLiteral("2"))) < 2);
}

// A tree section is mostly a picture, which has no height until it is loaded: the view still ends
// at the section's heading, not where the page ended before the picture came.
void ReportViewTest::sectionOfAPictureEndsAtItsHeading() {
    TempDir dir;
    ShownView v;
    dir.Write("tall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="3000">)"
                          R"(<rect width="300" height="3000" fill="green"/></svg>)");
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("100", "One", 200));
    v.Show(dir.File("~vextout.htm"), "100");
    Append(dir, "~vextout.htm",
           "<a name=\"200\"></a><h3>UPGMA Tree</h3>\r\n<img src=\"tall.svg\">\r\n");
    v.Show(dir.File("~vextout.htm"), "200");
    QVERIFY(WaitUntil([&] {
        return Evaluate(v.view.Page(), QStringLiteral("document.images[0].complete")).toBool();
    }));
    QVERIFY(WaitUntil([&] { return qAbs(AnchorTop(v.view, QStringLiteral("200"))) < 2; }, 5000));

    // Once the reader has moved, a picture coming in later leaves the page where the reader is.
    Evaluate(v.view.Page(), QStringLiteral("document.body.dispatchEvent(new WheelEvent('wheel', "
                                           "{bubbles: true})); window.scrollBy(0, -100); 0"));
    QVERIFY(WaitUntil([&] { return AnchorTop(v.view, QStringLiteral("200")) > 2; }, 5000));
    const double top = AnchorTop(v.view, QStringLiteral("200"));
    Evaluate(v.view.Page(), QStringLiteral("document.images[0].src = 'tall.svg?again'"));
    QTest::qWait(300);
    QCOMPARE(AnchorTop(v.view, QStringLiteral("200")), top);
}

// A report longer than the page may hold is shown from a section start on, under a line that says
// so; the newest section is always shown whole, and the file keeps everything.
void ReportViewTest::longReportShowsItsLatestSections() {
    TempDir dir;
    ShownView v;
    v.view.SetMostShown(40 * 1024);
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("100", "One", 200));
    v.Show(dir.File("~vextout.htm"), "100");
    const auto headings = [&] {
        return Evaluate(v.view.Page(), QStringLiteral("Array.from(document.querySelectorAll('h3'))"
                                                      ".map(h => h.textContent).join()"))
            .toString();
    };
    const auto noted = [&] {
        return Text(v.view).contains(QStringLiteral("of this report are not shown here"));
    };
    for (const char* anchor : {"200", "300", "400"}) {
        Append(dir, "~vextout.htm", Section(anchor, anchor, 200));
        v.Show(dir.File("~vextout.htm"), anchor);
        QVERIFY2(qAbs(AnchorTop(v.view, Q(anchor))) < 2, anchor);
    }
    QVERIFY(QFileInfo(Q(dir.File("~vextout.htm"))).size() > 40 * 1024);
    QVERIFY(noted());
    const QStringList shown = headings().split(QLatin1Char(','));
    QVERIFY(!shown.contains(QStringLiteral("One")));
    QCOMPARE(shown.last(), QStringLiteral("400"));

    // A section longer than the limit by itself is shown whole.
    Append(dir, "~vextout.htm", Section("500", "Long", 2000));
    v.Show(dir.File("~vextout.htm"), "500");
    QCOMPARE(headings(), QStringLiteral("Long"));
    QCOMPARE(v.Count(QStringLiteral("tr")), 2000);
    QVERIFY(noted());

    // Another file that is short is shown whole, without the line.
    dir.Write("short.htm", "<HTML>\r\n" + Section("1", "A", 10));
    v.Show(dir.File("short.htm"), "1");
    QCOMPARE(headings(), QStringLiteral("A"));
    QVERIFY(!noted());
}

void ReportViewTest::showsPicturesByAbsoluteAndRelativePath() {
    TempDir dir;
    dir.Write("~vext0001.svg", kSvg);
    dir.Write("~vext0002.svg", kSvg);
    dir.Write("~vextout.htm", "<HTML>\r\n<img src=\"" + dir.File("~vext0001.svg") +
                                  "\">\r\n<img src=\"~vext0002.svg\">\r\n");
    ShownView v;
    v.Show(dir.File("~vextout.htm"));
    QVERIFY(WaitUntil([&] {
        return Evaluate(v.view.Page(),
                        QStringLiteral("Array.from(document.images).map(i => "
                                       "i.naturalWidth + 'x' + i.naturalHeight).join()"))
                   .toString() == QStringLiteral("40x30,40x30");
    }));
}

void ReportViewTest::blankPageShowsNothing() {
    TempDir dir;
    dir.Write("blank.htm", "");
    dir.Write("~vextout.htm", "<HTML>\r\n<p>report</p>\r\n");
    ShownView v;
    v.Show(dir.File("blank.htm"));
    QCOMPARE(Text(v.view), QString());
    v.Show(dir.File("~vextout.htm"));
    QCOMPARE(Text(v.view).trimmed(), QStringLiteral("report"));
    v.Show(dir.File("blank.htm"));
    QCOMPARE(Text(v.view), QString());
    QCOMPARE(v.Count(QStringLiteral("p")), 0);
    QCOMPARE(v.view.ShownFile(), Q(dir.File("blank.htm")));
}

void ReportViewTest::zoomLevelsKeepThePlace() {
    TempDir dir;
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("1", "One", 150) + Section("2", "Two", 150) +
                                  Section("3", "Three", 150));
    ShownView v;
    QCOMPARE(v.view.Zoom(), 2);
    v.Show(dir.File("~vextout.htm"), "2");
    QVERIFY(qAbs(AnchorTop(v.view, QStringLiteral("2"))) < 2);
    auto* web = v.view.findChild<QWebEngineView*>(QStringLiteral("webReport"));
    double last = 0;
    for (int level : {0, 1, 3, 4}) {
        v.view.SetZoom(level);
        QCOMPARE(v.view.Zoom(), level);
        QCOMPARE(web->zoomFactor(), ReportView::ZoomFactor(level));
        QVERIFY(ReportView::ZoomFactor(level) != last);
        last = ReportView::ZoomFactor(level);
        // The anchor stays at the top of the view, within a line.
        QVERIFY(WaitUntil([&] { return qAbs(AnchorTop(v.view, QStringLiteral("2"))) < 20; }));
    }
    QVERIFY(ReportView::ZoomFactor(0) < ReportView::ZoomFactor(4));
    v.view.SetZoom(5);
    v.view.SetZoom(-1);
    QCOMPARE(v.view.Zoom(), 4);
}

void ReportViewTest::selectAllAndCopy() {
    TempDir dir;
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("1", "Frequencies", 3));
    ShownView v;
    v.Show(dir.File("~vextout.htm"));
    QVERIFY(v.view.SelectedText().isEmpty());
    v.view.SelectAll();
    QVERIFY(WaitUntil([&] { return v.view.SelectedText().contains(QStringLiteral("ST3")); }));
    QVERIFY(v.view.SelectedText().startsWith(QStringLiteral("Frequencies")));
    QApplication::clipboard()->clear();
    v.view.Copy();
    QVERIFY(WaitUntil(
        [&] { return QApplication::clipboard()->text().contains(QStringLiteral("ST2")); }));
}

void ReportViewTest::backAfterFollowingALink() {
    TempDir dir;
    dir.Write("~vext0001.svg", kSvg);
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("1", "One", 200) +
                                  "<a name=\"2\"></a><h4>Click for <a id=\"view\" "
                                  "href=\"~vext0001.svg\">the picture</a></h4>\r\n" +
                                  Section("3", "Three", 50));
    ShownView v;
    v.Show(dir.File("~vextout.htm"), "2");
    const double place = ScrollTop(v.view);
    QVERIFY(place > 0);
    QVERIFY(!v.view.ShowsLink());
    Evaluate(v.view.Page(), QStringLiteral("document.getElementById('view').click()"));
    QVERIFY(WaitUntil([&] { return v.view.ShowsLink(); }));
    QCOMPARE(v.view.LinkShown(), QUrl::fromLocalFile(Q(dir.File("~vext0001.svg"))));
    auto* link = v.view.findChild<QWebEngineView*>(QStringLiteral("webLink"));
    QVERIFY(link != nullptr && link->isVisible());
    QVERIFY(WaitUntil([&] {
        return Evaluate(link->page(),
                        QStringLiteral("document.documentElement.getAttribute('width')"))
                   .toString() == QStringLiteral("40");
    }));

    // Alt+Left, as in a browser, back to the report where it was.
    QTest::keyClick(link->focusProxy() ? link->focusProxy() : link, Qt::Key_Left, Qt::AltModifier);
    QVERIFY(WaitUntil([&] { return !v.view.ShowsLink(); }));
    QCOMPARE(ScrollTop(v.view), place);
    QCOMPARE(v.Count(QStringLiteral("h3")), 2);

    // The button above the picture does the same.
    Evaluate(v.view.Page(), QStringLiteral("document.getElementById('view').click()"));
    QVERIFY(WaitUntil([&] { return v.view.ShowsLink(); }));
    auto* back = v.view.findChild<QAction*>(QStringLiteral("actBack"));
    QVERIFY(back != nullptr && back->isEnabled());
    back->trigger();
    QVERIFY(!v.view.ShowsLink());
    QVERIFY(!back->isEnabled());

    // An analysis that ends while a picture is shown brings the report back at its section.
    Evaluate(v.view.Page(), QStringLiteral("document.getElementById('view').click()"));
    QVERIFY(WaitUntil([&] { return v.view.ShowsLink(); }));
    Append(dir, "~vextout.htm", Section("4", "Four", 40));
    v.Show(dir.File("~vextout.htm"), "4");
    QVERIFY(!v.view.ShowsLink());
    QVERIFY(qAbs(AnchorTop(v.view, QStringLiteral("4"))) < 2);
}

// The reader scrolled by hand (not to a section's anchor) and chose a text size; an expanded view
// is an HTML page that the reader zooms on its own (Ctrl+wheel). Back, by the button and by
// following a link back and forth, finds the report as it was left.
void ReportViewTest::backKeepsTheReadersPlaceAndZoom() {
    TempDir dir;
    dir.Write("~vext0003.htm", "<html><body>" + Section("x", "Expanded", 300) + "</body></html>");
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("1", "One", 200) +
                                  "<h4>Click for <a id=\"view\" href=\"~vext0003.htm\">expanded "
                                  "view</a></h4>\r\n" +
                                  Section("3", "Three", 200));
    ShownView v;
    v.Show(dir.File("~vextout.htm"));
    v.view.SetZoom(3);
    auto* web = v.view.findChild<QWebEngineView*>(QStringLiteral("webReport"));
    const QString scrollByHand =
        QStringLiteral("dispatchEvent(new WheelEvent('wheel')); window.scrollTo(0, 2345)");
    Evaluate(v.view.Page(), scrollByHand);
    QVERIFY(WaitUntil([&] { return ScrollTop(v.view) == 2345; }));
    auto* back = v.view.findChild<QAction*>(QStringLiteral("actBack"));
    QVERIFY(back != nullptr);

    for (const bool byButton : {true, false}) {
        Evaluate(v.view.Page(), QStringLiteral("document.getElementById('view').click()"));
        QVERIFY(WaitUntil([&] { return v.view.ShowsLink(); }));
        auto* link = v.view.findChild<QWebEngineView*>(QStringLiteral("webLink"));
        QVERIFY(WaitUntil([&] {
            return Evaluate(link->page(), QStringLiteral("document.querySelectorAll('tr').length"))
                       .toInt() == 300;
        }));
        // The reader zooms and scrolls the expanded view.
        link->setZoomFactor(2.0);
        Evaluate(link->page(), QStringLiteral("window.scrollTo(0, 900)"));
        if (byButton)
            back->trigger();
        else
            v.view.GoBack();
        QVERIFY(!v.view.ShowsLink());
        QCOMPARE(web->zoomFactor(), ReportView::ZoomFactor(3));
        QCOMPARE(v.view.Zoom(), 3);
        // Within a pixel: the view tells the place in whole pixels of the screen.
        QVERIFY(WaitUntil([&] { return qAbs(ScrollTop(v.view) - 2345) < 1; }));
        // It stays there once the view has settled.
        QTest::qWait(300);
        QVERIFY(qAbs(ScrollTop(v.view) - 2345) < 1);
        // The page itself is laid out at that size (the browser keeps the scale as a float).
        QVERIFY(qAbs(Evaluate(v.view.Page(), QStringLiteral("window.devicePixelRatio")).toDouble() -
                     ReportView::ZoomFactor(3)) < 1e-6);
    }
}

void ReportViewTest::filesABrowserCannotShowOpenOutside() {
    TempDir dir;
    dir.Write("~vext0002.ps", "%!PS\n");
    dir.Write("~vextout.htm",
              "<HTML>\r\n<h4>Click for <a id=\"ps\" href=\"~vext0002.ps\">expanded view</a>"
              " (Postscript file).</h4>\r\n");
    ShownView v;
    std::vector<QUrl> opened;
    v.view.SetExternalOpener([&](const QUrl& url) { opened.push_back(url); });
    v.Show(dir.File("~vextout.htm"));
    Evaluate(v.view.Page(), QStringLiteral("document.getElementById('ps').click()"));
    QVERIFY(WaitUntil([&] { return opened.size() == std::size_t(1); }));
    QCOMPARE(opened[0], QUrl::fromLocalFile(Q(dir.File("~vext0002.ps"))));
    QVERIFY(!v.view.ShowsLink());
}

void ReportViewTest::printsAndSavesAsPdf() {
    TempDir dir;
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("1", "Printed", 40));
    ShownView v;
    // Asked before all of the report is in: done once it is.
    v.view.ShowFile(Q(dir.File("~vextout.htm")), QStringLiteral("1"));
    QSignalSpy saved(&v.view, &ReportView::PdfSaved);
    v.view.SaveAsPdf(Q(dir.File("report.pdf")));
    QVERIFY(saved.wait(60000));
    QCOMPARE(saved.at(0).at(0).toString(), Q(dir.File("report.pdf")));
    QVERIFY(saved.at(0).at(1).toBool());
    QCOMPARE(dir.Read("report.pdf").substr(0, 5), std::string("%PDF-"));

    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(Q(dir.File("printed.pdf")));
    QSignalSpy printed(&v.view, &ReportView::PrintFinished);
    v.view.Print(std::move(printer));
    QVERIFY(printed.wait(60000));
    QVERIFY(printed.at(0).at(0).toBool());
    QCOMPARE(dir.Read("printed.pdf").substr(0, 5), std::string("%PDF-"));

    // A file that cannot be written is told.
    saved.clear();
    v.view.SaveAsPdf(Q(dir.File("no/such/folder.pdf")));
    QVERIFY(saved.wait(60000));
    QVERIFY(!saved.at(0).at(1).toBool());
}

void ReportViewTest::reloadedPageGetsTheReportAgain() {
    TempDir dir;
    dir.Write("~vextout.htm", "<HTML>\r\n" + Section("1", "One", 100) + Section("2", "Two", 100));
    ShownView v;
    const int first = v.Show(dir.File("~vextout.htm"), "2");
    v.view.Page()->triggerAction(QWebEnginePage::Reload);
    QVERIFY(WaitShown(v.view, first + 1));
    QVERIFY(WaitComplete(v.view));
    QCOMPARE(v.Count(QStringLiteral("h3")), 2);
    QVERIFY(qAbs(AnchorTop(v.view, QStringLiteral("2"))) < 2);
}
