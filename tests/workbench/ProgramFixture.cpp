/*
 * Helpers behind the Program fixture: find the report view by object name, load the bundled
 * example through the grid and confirm steps, and wrap a test body as an analysis command.
 */
#include "ProgramFixture.h"

#include "catalogue/AnalysisCatalogue.h"
#include "core/ui/ReportView.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"

#include <QTest>
#include <deque>

ReportView* Program::View() const {
    return window->findChild<ReportView*>("WebOutput");
}

void Program::LoadExample() {
    Session& s = window->GetSession();
    ProfileGrid grid(500, ProfileGrid::HeadingsFor(s.ws, true));
    QVERIFY(grid.LoadFile(ExampleFile("isolates_small.txt"), s.ui));
    QVERIFY(LoadProfiles::Confirm(grid, s.ws, true, s.ui));
}

CommandHandler TestAnalysis(const char* analysis, const char* qualifiedName,
                            std::function<bool(Session&)> body) {
    // A deque, because push_back leaves earlier elements in place, so each command built from
    // rows.back() still refers to its own row after later calls.
    static std::deque<Analysis> rows;
    // An unknown batch name gives empty menu place and needs.
    const Analysis* real = FindAnalysis(AllAnalyses(), analysis);
    rows.push_back(Analysis{
        .batchName = "test",
        .qualifiedName = qualifiedName,
        .menu = real != nullptr ? real->menu : MenuPlace{},
        .needs = real != nullptr ? real->needs : DataNeeds{},
        .run = [body = std::move(body)](Session& s, const KeyValues&) { return body(s); }});
    return AnalysisCommand(rows.back());
}
