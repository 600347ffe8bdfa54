#pragma once

#include "UiTestSupport.h"
#include "core/Analysis.h"
#include "core/Session.h"
#include "core/ui/CommandTable.h"
#include "workbench/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ReportView;

// One program: its folders, a window built on them, and what it showed and how it ended.
struct Program {
    explicit Program(bool withGeneticCode = true, const AnalysisTable* analyses = nullptr)
        : folders(withGeneticCode) {
        MainWindow::Options options;
        options.analyses = analyses;
        options.appPath = folders.app.Path();
        options.tempPath = folders.temp.Path();
        options.presenter = &presenter;
        options.exit = [this](int status) { exits.push_back(status); };
        options.quit = [this](int status) { quits.push_back(status); };
        window = std::make_unique<MainWindow>(options);
    }

    QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }
    QMenu* Menu(const char* name) const { return window->findChild<QMenu*>(name); }
    Workspace& Ws() const { return window->GetSession().ws; }
    ReportView* View() const;
    std::string ReportFile() const { return folders.temp.File(Report::kFileName); }

    // Loads the bundled example table (with its ST column) as the profile dialog's OK would.
    void LoadExample();

    ProgramFolders folders;
    RecordingPresenter presenter;
    std::vector<int> exits;
    std::vector<int> quits;
    std::unique_ptr<MainWindow> window;
};

// A command that runs body as an analysis of the program's tables runs, inside the standard
// command wrapper, with the pre-checks and the menu caption (its title in the log) of the
// analysis named (its batch name). The rows live as long as the test program, as the real tables
// do.
CommandHandler TestAnalysis(const char* analysis, const char* qualifiedName,
                            std::function<bool(Session&)> body);
