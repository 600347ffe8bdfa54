#include "BurstDialogTest.h"
#include "UiTestSupport.h"

int main(int argc, char** argv) {
    return RunQtTests(argc, argv,
                      {
                          {"BurstDialogTest", [] { return std::make_unique<BurstDialogTest>(); }},
                      });
}
