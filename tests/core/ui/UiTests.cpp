#include "MainWindowTest.h"
#include "ReportViewTest.h"
#include "SpeciesDialogTest.h"
#include "UiTestSupport.h"

int main(int argc, char** argv) {
    return RunQtTests(
        argc, argv,
        {
            {"MainWindowTest", [] { return std::make_unique<MainWindowTest>(); }},
            {"ReportViewTest", [] { return std::make_unique<ReportViewTest>(); }},
            {"SpeciesDialogTest", [] { return std::make_unique<SpeciesDialogTest>(); }},
        });
}
