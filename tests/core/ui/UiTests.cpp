/*
 * Builds the UI test program; RunQtTests gets ReportViewTest by name, so it can be run alone.
 */
#include "ReportViewTest.h"
#include "UiTestSupport.h"

int main(int argc, char** argv) {
    return RunQtTests(argc, argv,
                      {
                          {"ReportViewTest", [] { return std::make_unique<ReportViewTest>(); }},
                      });
}
