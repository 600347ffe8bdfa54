#pragma once

#include <QDialog>

// The About box: program name, version, the published methods the analyses follow, and who
// develops the program.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // "Version " + major.minor.revision of this build.
    static QString VersionLine();
};
