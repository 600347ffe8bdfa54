/*
 * Builds one test program for the workbench UI: main hands RunQtTests a list of test class names,
 * each paired with a factory, so a test object is made only when RunQtTests calls its factory.
 */
#include "CommandWorkerTest.h"
#include "MainWindowTest.h"
#include "SpeciesDialogTest.h"
#include "UiTestSupport.h"
#include "WindowHabitsTest.h"
#include "WorkerRaceTest.h"

int main(int argc, char** argv) {
    // Each name is paired with a lambda that returns a new test object in a unique_ptr, so
    // RunQtTests owns every object it creates.
    return RunQtTests(
        argc, argv,
        {
            {"CommandWorkerTest", [] { return std::make_unique<CommandWorkerTest>(); }},
            {"MainWindowTest", [] { return std::make_unique<MainWindowTest>(); }},
            {"SpeciesDialogTest", [] { return std::make_unique<SpeciesDialogTest>(); }},
            {"WindowHabitsTest", [] { return std::make_unique<WindowHabitsTest>(); }},
            {"WorkerRaceTest", [] { return std::make_unique<WorkerRaceTest>(); }},
        });
}
