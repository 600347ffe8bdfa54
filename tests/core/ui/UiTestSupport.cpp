/*
 * Support for the Qt UI tests: paths to shipped data, a program folder that can hold a copy of the
 * genetic code table, a poller that acts on a modal window once it appears, and a runner that
 * executes registered test objects under one QApplication. WhenModalOpens must be called before
 * the code that opens the modal blocks, because its timer can only fire from inside that modal's
 * event loop.
 */
#include "UiTestSupport.h"

#include <QApplication>
#include <QStandardPaths>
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
    // copy_file with default options throws if the target already exists, so each ProgramFolders
    // copies the table once.
    if (withGeneticCode)
        std::filesystem::copy_file(std::string(TAVRIN_SOURCE_DIR) + "/data/StdGeneticCode.txt",
                                   app.File("StdGeneticCode.txt"));
}

std::string ExampleFile(const std::string& name) {
    return std::string(TAVRIN_SOURCE_DIR) + "/examples/neisseria/" + name;
}

// Polls every 10 ms. After 500 misses, about five seconds, the test fails and the timer is freed.
void WhenModalOpens(const char* objectName, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(
        timer, &QTimer::timeout,
        [timer, waited, name = QString::fromLatin1(objectName), action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            // Any other modal, a hidden one, or none at all counts as a miss.
            if (modal == nullptr || !modal->isVisible() || modal->objectName() != name) {
                if (++*waited > 500) {
                    timer->deleteLater();
                    QFAIL("no modal window opened");
                }
                return;
            }
            // The timer is stopped before the action runs, so a later tick cannot act on the same
            // window twice.
            timer->stop();
            timer->deleteLater();
            action(modal);
        });
    timer->start(10);
}

int RunQtTests(int argc, char** argv, const std::map<std::string, TestFactory>& tests) {
    // Window settings of the tests go to a store of their own, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    std::vector<char*> args{argv[0]};
    std::string only;
    // If the first argument names a registered test, only that test runs and its name is withheld
    // from QTest: "ReportViewTest -v2" passes just "-v2" on.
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
    // qExec returns the count of failed cases; the summed count is reduced to exit code 0 or 1.
    return failures == 0 ? 0 : 1;
}
