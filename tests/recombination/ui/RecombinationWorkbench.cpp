/*
 * Builds a main window for UI tests and loads the bundled example into it. It launches the window
 * with temporary folders and a recording presenter, fixes the random seed, and loads the example
 * profiles through the same grid and confirmation step the load dialog uses. It can also load the
 * seven loci's sequence files, and it enables the menus last. The member helpers run or inspect
 * menu actions by object name and read the report file the window writes. The free functions step
 * past the codon warning, split a report into comparable sections, check a dialog's layout and
 * convert twips to pixels.
 */
#include "RecombinationWorkbench.h"

#include "TestData.h"
#include "core/Reproduce.h"
#include "core/ui/Units.h"
#include "input/LoadData.h"
#include "input/LoadProfiles.h"
#include "input/ProfileGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

namespace {

// Loci whose sequence files are loaded, in this order; each file name is the locus name plus
// ".fas".
constexpr const char* kLoci[] = {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"};
// Seed placed in the session's seeding, so that a menu run and a direct run draw the same random
// numbers.
constexpr uint64_t kSeed = 20240611;

} // namespace

RecombinationWorkbench::RecombinationWorkbench(bool sequences) {
    MainWindow::Options options;
    options.appPath = folders.app.Path();
    options.tempPath = folders.temp.Path();
    options.presenter = &presenter;
    // A call to exit fails the running test and reports the status, instead of ending the test
    // process.
    options.exit = [](int status) { QFAIL(qPrintable(QStringLiteral("exit %1").arg(status))); };
    window = std::make_unique<MainWindow>(options);
    // If the window does not launch, the whole test program stops, because no test can run without
    // it.
    if (!window->Launch())
        qFatal("the workbench did not start");
    Session& s = S();
    s.seeding = RandomSeeding{true, kSeed};
    // The profiles go through the grid and LoadProfiles::Confirm, so the workspace is left as the
    // load dialog would leave it.
    ProfileGrid grid(500, ProfileGrid::HeadingsFor(s.ws, true));
    if (!grid.LoadFile(ExampleFile("isolates_small.txt"), s.ui) ||
        !LoadProfiles::Confirm(grid, s.ws, true, s.ui))
        qFatal("the example profiles did not load");
    if (sequences) {
        std::vector<std::string> files;
        for (const char* locus : kLoci)
            files.push_back(ExampleFile(std::string(locus) + ".fas"));
        if (!LoadData::LoadSequenceFiles(s.ws, s.ui, files))
            qFatal("the example sequences did not load");
    }
    // Menus are enabled only after loading, so their enabled states reflect the loaded data.
    window->MenuEnable();
}

void RecombinationWorkbench::Trigger(const char* action) {
    window->findChild<QAction*>(QLatin1String(action))->trigger();
}

bool RecombinationWorkbench::ActionEnabled(const char* action) const {
    return window->findChild<QAction*>(QLatin1String(action))->isEnabled();
}

bool RecombinationWorkbench::CommandsOffered() const {
    // The Analysis menu action is used as the sign that all command groups are offered.
    return ActionEnabled("mnuAnalysisAction");
}

std::vector<std::string> RecombinationWorkbench::ReportLines() const {
    // If the report file is missing, the result is an empty list, so a test can check that nothing
    // was written.
    const std::string path = folders.temp.File("~vextout.htm");
    return std::filesystem::exists(path) ? FileLines(path) : std::vector<std::string>{};
}

bool RecombinationWorkbench::ReportHas(const std::string& line) const {
    const auto lines = ReportLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

QString RecombinationWorkbench::Log() const {
    return window->findChild<QPlainTextEdit*>("txtSystem")->toPlainText();
}

void PastCodonWarning(const char* next, std::function<void(QWidget*)> then) {
    // The wait for `next` is registered before Proceed is clicked, so it is already in place when
    // the next modal window opens after the click.
    WhenModalOpens("frmCodonWarn", [next, then = std::move(then)](QWidget* warning) {
        if (next != nullptr)
            WhenModalOpens(next, then);
        Get<QAbstractButton>(*warning, "cmdProceed")->click();
    });
}

void PastCodonWarning() {
    // With no next window named, only the warning is passed.
    PastCodonWarning(nullptr, {});
}

std::vector<std::vector<std::string>> Sections(const std::vector<std::string>& lines,
                                               const std::string& heading) {
    std::vector<std::vector<std::string>> sections;
    // Each line is copied so its anchors can be removed without changing the caller's lines.
    for (std::string line : lines) {
        // Removes each anchor, from its opening tag through the "</a>" (4 characters) that
        // follows; for example `<a name="500000"></a><h3>X</h3>` becomes `<h3>X</h3>`.
        for (std::size_t at; (at = line.find("<a name=\"")) != std::string::npos;)
            line.erase(at, line.find("</a>", at) + 4 - at);
        // A heading line starts a new section, so lines before the first heading belong to no
        // section.
        if (line.find(heading) != std::string::npos)
            sections.emplace_back();
        // Reproduce notes are left out, because only a menu run writes them and the sections must
        // still compare equal.
        if (!sections.empty() && line.rfind(Reproduce::kNoteStart, 0) != 0)
            sections.back().push_back(line);
    }
    return sections;
}

void ExpectNothingClipped(const QWidget& dialog) {
    const QRect inside = dialog.rect();
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&dialog) || child->parentWidget() == nullptr)
            continue;
        // Inside a scrolling list the boxes may lie beyond what the list shows.
        if (child->objectName().startsWith(QLatin1String("chkLocus_")))
            continue;
        // Only labels, buttons and group boxes are checked; other controls are skipped.
        if (qobject_cast<const QLabel*>(child) == nullptr &&
            qobject_cast<const QAbstractButton*>(child) == nullptr &&
            qobject_cast<const QGroupBox*>(child) == nullptr)
            continue;
        // The child's rectangle, mapped into dialog coordinates.
        const QRect placed(child->mapTo(&dialog, QPoint(0, 0)), child->size());
        QVERIFY2(inside.contains(placed), qPrintable(child->objectName() + " lies outside"));
        const QSize needed = child->minimumSizeHint();
        // A word-wrapped widget (height for width) may be narrower than its size hint; for such a
        // widget, the next check compares its height with heightForWidth at its actual width.
        QVERIFY2(child->width() >= needed.width() || child->hasHeightForWidth(),
                 qPrintable(child->objectName() + " is too narrow"));
        const int height =
            child->hasHeightForWidth() ? child->heightForWidth(child->width()) : needed.height();
        QVERIFY2(child->height() >= height, qPrintable(child->objectName() + " is too low"));
    }
}

int Px(int twips) {
    return Units::TwipsToPixels(twips);
}
