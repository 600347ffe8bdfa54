/*
 * Runs the four recombination UI test classes through RunQtTests; each is registered under its
 * name with a factory that makes a fresh instance.
 */
#include "HomoplasyDialogTest.h"
#include "MaxChiDialogTest.h"
#include "SawyersDialogTest.h"
#include "SelectionCommandTest.h"
#include "UiTestSupport.h"

int main(int argc, char** argv) {
    return RunQtTests(
        argc, argv,
        {
            {"HomoplasyDialogTest", [] { return std::make_unique<HomoplasyDialogTest>(); }},
            {"MaxChiDialogTest", [] { return std::make_unique<MaxChiDialogTest>(); }},
            {"SawyersDialogTest", [] { return std::make_unique<SawyersDialogTest>(); }},
            {"SelectionCommandTest", [] { return std::make_unique<SelectionCommandTest>(); }},
        });
}
