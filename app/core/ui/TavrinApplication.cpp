/*
 * Starts the program by setting up the Qt application and its identity, then running the main
 * window's event loop.
 */
#include "core/ui/TavrinApplication.h"

#include "core/ui/Icons.h"
#include "core/ui/MainWindow.h"

#include <QApplication>

int RunTavrin(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    QApplication::setWindowIcon(ProgramIcon());

    MainWindow window(MainWindow::Options::ForThisSystem());
    // A failed launch returns 1 before the window is shown or the loop runs.
    if (!window.Launch())
        return 1;
    window.show();
    return QApplication::exec();
}
