// The SVG pictures as the report view sees them: loaded and drawn by Qt's SVG renderer.
#include "platform/SampleDrawings.h"
#include "platform/SvgWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

using namespace Gdi;

namespace {

// Wraps the encoded bytes unchanged in a QByteArray for Qt's readers; a default frame is a
// value-initialised PictureFrame.
QByteArray Svg(const Metafile& mf, const PictureFrame& frame = {}) {
    const std::string svg = EncodeSvg(mf, frame);
    return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

// The texts of every <text> element, or the parser's complaint.
QStringList TextsOf(const QByteArray& svg, QString* error) {
    QStringList texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText();
    }
    // error is written only when parsing failed, so on success the caller's string stays as it
    // was.
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

class SvgRenderTest : public testing::Test {
protected:
    // Fonts, and so text drawing, need the application object.
    static void SetUpTestSuite() {
        // argc and argv are static because QGuiApplication keeps references to them for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "platform_svg_tests";
        static char* argv[] = {name, nullptr};
        s_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The application object is destroyed once, after every test of the suite has run.
    static void TearDownTestSuite() { s_app.reset(); }
    static std::unique_ptr<QGuiApplication> s_app;
};
std::unique_ptr<QGuiApplication> SvgRenderTest::s_app;

} // namespace

// defaultSize comes from the width and height of the svg element: 384 by 384 for the group with
// the default frame, 720 by 528 for the tree of 30 leaves in its own frame.
TEST_F(SvgRenderTest, DrawingsLoadAtTheirSize) {
    struct Case {
        const char* name;
        Metafile drawing;
        PictureFrame frame;
        QSize size;
    };
    const Case cases[] = {
        {"group", GroupDrawing(), {}, QSize(384, 384)},
        {"tree", TreeDrawing(30), TreeFrame(30), QSize(720, 528)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSvgRenderer renderer(Svg(c.drawing, c.frame));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), c.size);
    }
}

TEST_F(SvgRenderTest, HostileTextStaysWellFormed) {
    Metafile mf;
    mf.SetMapMode(MapMode::Anisotropic);
    mf.SetWindowExt(400, 400);
    const auto font = mf.CreateFont({.height = 12, .weight = 400, .faceName = "A&<\"'>\x01\xFF"});
    mf.SelectObject(font);
    // The length 8 keeps the embedded NUL and the quote after it in the string. The expected texts
    // show how bytes come out: valid UTF-8 stays as it is, 0xFF becomes U+00FF, 0x80 and 0x9F
    // become U+20AC and U+0178, and 0x01, NUL and 0x81 become U+FFFD.
    mf.TextOut(10, 10, std::string("\x01\xFF<&>\"\0'", 8));
    mf.TextOut(10, 30, "Caf\xC3\xA9");
    mf.TextOut(10, 50, "\x80\x81\x9F\x7F");

    const QByteArray svg = Svg(mf);
    QString error;
    const QStringList texts = TextsOf(svg, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("\uFFFD\u00FF<&>\"\uFFFD'"),
                                  QString::fromUtf8("Caf\u00E9"),
                                  QString::fromUtf8("\u20AC\uFFFD\u0178\u007F")}));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST_F(SvgRenderTest, StrokesAppearWhereTheyWereDrawn) {
    Metafile mf;
    mf.SetMapMode(MapMode::Anisotropic);
    mf.SetWindowOrg(0, 0);
    mf.SetWindowExt(400, 400);
    mf.SelectObject(mf.CreatePen(PenStyle::Solid, 9, MakeRgb(200, 0, 0)));
    mf.MoveTo(0, 100);
    mf.LineTo(400, 100);
    mf.SelectObject(mf.CreatePen(PenStyle::Solid, 9, MakeRgb(0, 0, 200)));
    mf.FullArc(100, 200, 300, 400); // a circle through (200, 200) and (200, 400)

    // With 96 units to the inch over the 400-unit window, one unit is one pixel, so drawing
    // coordinates are pixel coordinates.
    QSvgRenderer renderer(Svg(mf, {0, 0, 400, 400, 96}));
    ASSERT_TRUE(renderer.isValid());
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(200, 100), QColor(200, 0, 0));
    // The circle's box is 100..300 by 200..400, so its centre is (200, 300) and its top is at y
    // 200. The 9-wide stroke covers about 195.5 to 204.5 there, so y 202 lies inside it.
    EXPECT_EQ(image.pixelColor(200, 202), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(200, 300), QColor(Qt::white)); // an outline, not filled
}
