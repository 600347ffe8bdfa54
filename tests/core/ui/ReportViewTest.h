#pragma once

#include <QObject>

class ReportViewTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheFileAgainAfterItChanged();
    void showsPicturesByAbsoluteAndRelativePath();
    void jumpsToTheAnchor();
    void zoomStaysWithinItsLevels();
    void savedReportKeepsItsPictures();
};
