#include "ReportViewTest.h"

#include "TempDir.h"
#include "core/ui/ReportSaving.h"
#include "core/ui/ReportView.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

namespace {

const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                         R"(<rect width="40" height="30" fill="red"/></svg>)";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Lays the page out, which is when the view reads its pictures.
void LayOut(ReportView& view) {
    view.document()->documentLayout()->documentSize();
}

} // namespace

void ReportViewTest::showsTheFileAgainAfterItChanged() {
    TempDir dir;
    ReportView view;
    dir.Write("~vextout.htm", "<HTML>\r\n<p>first run</p>\r\n");
    view.ShowFile(Q(dir.File("~vextout.htm")));
    QVERIFY(view.toPlainText().contains(QStringLiteral("first run")));
    dir.Write("~vextout.htm", "<HTML>\r\n<p>second run</p>\r\n");
    view.ShowFile(Q(dir.File("~vextout.htm")));
    QVERIFY(view.toPlainText().contains(QStringLiteral("second run")));
    QVERIFY(!view.toPlainText().contains(QStringLiteral("first run")));
}

void ReportViewTest::showsPicturesByAbsoluteAndRelativePath() {
    TempDir dir;
    dir.Write("~vext0001.svg", kSvg);
    dir.Write("~vext0002.svg", kSvg);
    const std::string absolute = dir.File("~vext0001.svg");
    dir.Write("~vextout.htm",
              "<HTML>\r\n<img src=\"" + absolute + "\">\r\n<img src=\"~vext0002.svg\">\r\n");
    ReportView view;
    view.ShowFile(Q(dir.File("~vextout.htm")));
    LayOut(view);
    for (const QString& src : {Q(absolute), QStringLiteral("~vext0002.svg")}) {
        const QVariant resource =
            view.document()->resource(QTextDocument::ImageResource, QUrl(src));
        const QImage image = resource.value<QImage>();
        QVERIFY2(!image.isNull(), qPrintable(src));
        QCOMPARE(image.size(), QSize(40, 30));
    }

    // A new picture under the same name is read again, not taken from a cache.
    dir.Write("~vext0002.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="10"/>)");
    view.ShowFile(Q(dir.File("~vextout.htm")));
    LayOut(view);
    QCOMPARE(view.document()
                 ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("~vext0002.svg")))
                 .value<QImage>()
                 .size(),
             QSize(80, 10));
}

void ReportViewTest::jumpsToTheAnchor() {
    TempDir dir;
    std::string page = "<HTML>\r\n";
    for (int i = 0; i < 200; ++i)
        page += "<p>line " + std::to_string(i) + "</p>\r\n";
    page += "<a name=\"500000\"></a><h3>Second</h3>\r\n";
    for (int i = 0; i < 50; ++i)
        page += "<p>more</p>\r\n";
    dir.Write("~vextout.htm", page);
    ReportView view;
    view.resize(400, 300);
    view.show();
    view.ShowFile(Q(dir.File("~vextout.htm")), QStringLiteral("500000"));
    QCOMPARE(view.source().fragment(), QStringLiteral("500000"));
    QVERIFY(QTest::qWaitFor([&] { return view.verticalScrollBar()->value() > 0; }));
}

void ReportViewTest::zoomStaysWithinItsLevels() {
    ReportView view;
    view.SetZoom(0);
    const qreal smallest = view.font().pointSizeF();
    view.SetZoom(4);
    QVERIFY(view.font().pointSizeF() > smallest);
    view.SetZoom(5);
    view.SetZoom(-1);
    QCOMPARE(view.Zoom(), 4);
}

void ReportViewTest::savedReportKeepsItsPictures() {
    TempDir temp;
    TempDir target;
    temp.Write("~vext00AA.svg", kSvg);
    temp.Write("~vext00AB.svg", kSvg);
    const std::string page =
        "<HTML>\r\n<a name=\"1\"></a><h3>Tree</h3>\r\n<img src=\"" + temp.File("~vext00AA.svg") +
        "\">\r\n<IMG SRC=\"~vext00AB.svg\">\r\n<img src=\"/nowhere/x.svg\">\r\n";
    temp.Write("~vextout.htm", page);
    QVERIFY(SaveReportAs(Q(temp.File("~vextout.htm")), Q(target.File("report.htm"))));
    QCOMPARE(target.Read("report.htm"),
             std::string("<HTML>\r\n<a name=\"1\"></a><h3>Tree</h3>\r\n<img src=\"~vext00AA.svg\">"
                         "\r\n<IMG SRC=\"~vext00AB.svg\">\r\n<img src=\"/nowhere/x.svg\">\r\n"));
    QCOMPARE(target.Read("~vext00AA.svg"), kSvg);
    QCOMPARE(target.Read("~vext00AB.svg"), kSvg);
}
