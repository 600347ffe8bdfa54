#pragma once

#include <QTextBrowser>

// The report view: shows the report file (or the blank page) and the pictures it links to. The
// same file is shown again after every analysis, so each display re-reads it and its pictures
// from disk. Five zoom levels, 0 (smallest) to 4 (largest), scale the text.
class ReportView : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Shows the file, re-read from disk, scrolled to the anchor ("" = the top).
    void ShowFile(const QString& path, const QString& anchor = {});
    // The file shown now ("" before the first display).
    QString ShownFile() const { return m_shownFile; }

    static constexpr int kZoomLevels = 5;
    // Levels outside 0..4 are ignored.
    void SetZoom(int level);
    int Zoom() const { return m_zoom; }

protected:
    // Pictures: absolute file paths as they stand, relative ones against the report's folder.
    // SVG pictures are drawn at their own size.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString m_shownFile;
    int m_zoom = 2;
    qreal m_basePointSize;
};
