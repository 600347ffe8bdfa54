#include "workbench/TavrinApplication.h"

#include "core/Version.h"
#include "core/ui/Icons.h"
#include "core/ui/WebEngineSetup.h"
#include "workbench/MainWindow.h"

#include <QApplication>

int RunTavrin(int argc, char** argv) {
    PrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QString::fromStdString(Program::VersionText()));
    QApplication::setWindowIcon(ProgramIcon());

    MainWindow window(MainWindow::Options::ForThisSystem());
    if (!window.Launch())
        return 1;
    window.show();
    return QApplication::exec();
}
