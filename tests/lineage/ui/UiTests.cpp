/*
 * Runs the BURST and UPGMA dialog test classes, each created by its factory, through RunQtTests.
 */
#include "BurstDialogTest.h"
#include "UiTestSupport.h"
#include "UpgmaDialogTest.h"

int main(int argc, char** argv) {
    return RunQtTests(argc, argv,
                      {
                          {"BurstDialogTest", [] { return std::make_unique<BurstDialogTest>(); }},
                          {"UpgmaDialogTest", [] { return std::make_unique<UpgmaDialogTest>(); }},
                      });
}
