#include "core/ui/ReportView.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <array>

namespace {

// Text scale of each zoom level, smallest to largest.
constexpr std::array<qreal, ReportView::kZoomLevels> kZoomScale{0.7, 0.85, 1.0, 1.2, 1.45};

QImage RenderSvg(const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize().isValid() ? renderer.defaultSize() : QSize(400, 300);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

ReportView::ReportView(QWidget* parent)
    : QTextBrowser(parent), m_basePointSize(font().pointSizeF()) {
    setObjectName(QStringLiteral("WebOutput"));
    setOpenExternalLinks(false);
    setOpenLinks(true);
    if (m_basePointSize <= 0)
        m_basePointSize = 10;
}

void ReportView::ShowFile(const QString& path, const QString& anchor) {
    const QFileInfo info(path);
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_shownFile = path;
    // Forget the pictures read for the page shown before, so that none comes from a cache.
    document()->clear();
    if (info.size() == 0) {
        // The blank page has nothing to read.
        clear();
        return;
    }
    // The view would only scroll within a page it already shows: the file is read again.
    if (source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
        reload();
    setSource(url);
    if (!anchor.isEmpty())
        scrollToAnchor(anchor);
}

void ReportView::SetZoom(int level) {
    if (level < 0 || level >= kZoomLevels)
        return;
    m_zoom = level;
    QFont f = font();
    f.setPointSizeF(m_basePointSize * kZoomScale[static_cast<std::size_t>(level)]);
    setFont(f);
}

QVariant ReportView::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource) {
        QUrl url = name;
        if (url.isRelative() && !url.path().startsWith(QLatin1Char('/')))
            url = source().resolved(name);
        const QString path =
            url.isLocalFile() || url.scheme().isEmpty()
                ? (url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded))
                : QString();
        if (!path.isEmpty() && path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            const QImage image = RenderSvg(path);
            if (!image.isNull())
                return image;
        }
        if (!path.isEmpty()) {
            QImage image(path);
            if (!image.isNull())
                return image;
        }
    }
    return QTextBrowser::loadResource(type, name);
}
