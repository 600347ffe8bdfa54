#pragma once

#include "UiTestSupport.h"
#include "workbench/MainWindow.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program's main window with the bundled example loaded as the load dialogs leave it: the
// profiles of 60 isolates and the sequences of the seven loci, and a fixed seed for the random
// numbers, so that a run from a menu can be held against the same run made directly.
struct RecombinationWorkbench {
    ProgramFolders folders;
    RecordingPresenter presenter;
    std::unique_ptr<MainWindow> window;

    explicit RecombinationWorkbench(bool sequences = true);

    Session& S() { return window->GetSession(); }
    // Runs a menu entry as a click on it does (nothing when it is unavailable).
    void Trigger(const char* action);
    bool ActionEnabled(const char* action) const;
    // Whether the command groups are offered (the wrapper disables them while a command runs).
    bool CommandsOffered() const;
    std::vector<std::string> ReportLines() const;
    bool ReportHas(const std::string& line) const;
    QString Log() const;
};

// The child control of a dialog by its name; the test stops when there is none.
template <typename W> W* Get(const QWidget& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("no control %s in %s", name, qPrintable(dialog.objectName()));
    return widget;
}

// Clicks Proceed in the reading-frame warning that the codon-based tests show first, then runs
// `then` on the next modal window named `next`.
void PastCodonWarning(const char* next, std::function<void(QWidget*)> then);
void PastCodonWarning();

// The sections of a report that begin with a line holding `heading`, each to the next such
// section or the end, their lines without the anchors (which come from the time of day) and
// without the reproduce line under the heading (which only a run through the menu writes).
std::vector<std::vector<std::string>> Sections(const std::vector<std::string>& lines,
                                               const std::string& heading);

// Every part of the dialog lies inside it, and no word-wrapped text is cut short.
void ExpectNothingClipped(const QWidget& dialog);

// Pixels for twips on this screen.
int Px(int twips);
