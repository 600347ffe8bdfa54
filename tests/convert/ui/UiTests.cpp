/*
 * Runs the Qt widget tests, with ViewerWindowTest registered under its name by a factory.
 */
#include "UiTestSupport.h"
#include "ViewerWindowTest.h"

int main(int argc, char** argv) {
    return RunQtTests(argc, argv,
                      {
                          {"ViewerWindowTest", [] { return std::make_unique<ViewerWindowTest>(); }},
                      });
}
