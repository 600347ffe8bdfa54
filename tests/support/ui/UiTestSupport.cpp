#include "UiTestSupport.h"

#include "TestData.h"
#include "core/ui/WebEngineSetup.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>

std::vector<std::string> RecordingPresenter::Titles() const {
    std::vector<std::string> titles;
    for (const auto& box : shown)
        titles.push_back(box.title);
    return titles;
}

ProgramFolders::ProgramFolders(bool withGeneticCode) {
    if (withGeneticCode)
        CopyGeneticCode(app.Path());
}

std::string ExampleFile(const std::string& name) {
    return std::string(TAVRIN_SOURCE_DIR) + "/examples/neisseria/" + name;
}

void WhenModalOpens(const char* objectName, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(
        timer, &QTimer::timeout,
        [timer, clock, name = QString::fromLatin1(objectName), action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || modal->objectName() != name) {
                // Generous, as a loaded machine running sanitized builds can be slow to show a
                // window; on giving up, close every modal window so the test fails rather than
                // waiting forever inside an exec() that nothing would end.
                if (clock->elapsed() > 60000) {
                    timer->stop();
                    timer->deleteLater();
                    while (QWidget* open = QApplication::activeModalWidget())
                        if (auto* dialog = qobject_cast<QDialog*>(open))
                            dialog->reject();
                        else
                            open->close();
                    QFAIL(qPrintable("no modal window " + name + " opened"));
                }
                return;
            }
            timer->stop();
            timer->deleteLater();
            action(modal);
        });
    timer->start(10);
}

void ChooseInFileDialog(QWidget* dialog, const QString& path) {
    auto* files = static_cast<QFileDialog*>(dialog);
    files->setDirectory(QFileInfo(path).absolutePath());
    files->selectFile(path);
    // selectFile leaves the name field alone while that field has the keyboard focus, which
    // depends on what earlier tests did with the windows; typing the path is what a user does.
    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    static_cast<QDialog*>(files)->accept();
    if (files->isVisible()) {
        QTest::qFail(qPrintable("the file dialog did not accept " + path), __FILE__, __LINE__);
        files->reject();
    }
}

int RunQtTests(int argc, char** argv, const std::map<std::string, TestFactory>& tests) {
    // Window settings of the tests go to a store of their own, not the user's, and one per test
    // program: programs that ctest runs side by side must not clear each other's settings.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    PrepareWebEngine();
    QApplication app(argc, argv);
    std::vector<char*> args{argv[0]};
    std::string only;
    if (argc > 1 && tests.count(argv[1]) != 0) {
        only = argv[1];
        for (int i = 2; i < argc; ++i)
            args.push_back(argv[i]);
    } else {
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
    }
    int failures = 0;
    for (const auto& [name, make] : tests) {
        if (!only.empty() && name != only)
            continue;
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    return failures == 0 ? 0 : 1;
}
