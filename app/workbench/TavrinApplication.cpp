#include "workbench/TavrinApplication.h"

#include "core/Version.h"
#include "core/ui/Icons.h"
#include "core/ui/MessagePresenter.h"
#include "core/ui/WebEngineSetup.h"
#include "platform/AppPaths.h"
#include "platform/PrivateTempFolder.h"
#include "workbench/MainWindow.h"

#include <QApplication>

int RunTavrin(int argc, char** argv) {
    PrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QString::fromStdString(Program::VersionText()));
    QApplication::setWindowIcon(ProgramIcon());

    // The report and its pictures live in a folder of this copy's own, removed when it ends: two
    // copies side by side never see, or clean away, each other's files.
    const std::string parent = AppPaths::TemporaryDirectory();
    const PrivateTempFolder temp(parent, "tavrin-");
    if (!temp.Made()) {
        ModalMessagePresenter().Show(
            nullptr, MessageBox{"Tavrin",
                                {"Cannot make a temporary folder in " +
                                 (parent.empty() ? std::string("the current folder") : parent) +
                                 ": " + temp.Error()}});
        return 1;
    }
    MainWindow window(MainWindow::Options::ForThisSystem(temp.Path()));
    if (!window.Launch())
        return 1;
    window.show();
    return QApplication::exec();
}
