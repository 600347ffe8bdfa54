#include "SelectionCommandTest.h"

#include "RecombinationWorkbench.h"
#include "core/Session.h"
#include "recombination/SynNonSyn.h"

#include <QTest>

// The menu runs the analysis after the reading-frame warning; its section is the one the
// analysis writes on the same data.
void SelectionCommandTest::menuRunsDsDn() {
    RecombinationWorkbench w;
    QVERIFY(w.ActionEnabled("mnuAnalysisSelectionDsDn"));
    PastCodonWarning();
    w.Trigger("mnuAnalysisSelectionDsDn");
    QVERIFY(w.S().ws.Idle);
    QVERIFY(w.CommandsOffered());
    QVERIFY(w.presenter.shown.empty());
    QVERIFY(w.Log().contains(QStringLiteral("dS/dN calculations performed (60 isolates).")));
    PastCodonWarning();
    QVERIFY(SynNonSyn::dNdS(w.S()));
    const auto sections =
        Sections(w.ReportLines(), "<h3>Synonymous and Non-Synonymous Substitutions</h3>");
    QCOMPARE(sections.size(), std::size_t(2));
    QCOMPARE(sections[0], sections[1]);
}
