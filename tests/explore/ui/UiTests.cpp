/*
 * Entry point that hands RunQtTests one named factory, which builds the ExplorerTabTest object.
 */
#include "ExplorerTabTest.h"
#include "UiTestSupport.h"

int main(int argc, char** argv) {
    return RunQtTests(argc, argv,
                      {{"ExplorerTabTest", [] { return std::make_unique<ExplorerTabTest>(); }}});
}
