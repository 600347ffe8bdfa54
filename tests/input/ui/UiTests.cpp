/*
 * Runs the three dialog test classes from one executable; RunQtTests gets each class's name with a
 * factory lambda that creates a new test object.
 */
#include "ProfileDialogTest.h"
#include "SelectionDialogTest.h"
#include "SequenceDialogsTest.h"
#include "UiTestSupport.h"

int main(int argc, char** argv) {
    return RunQtTests(
        argc, argv,
        {
            {"ProfileDialogTest", [] { return std::make_unique<ProfileDialogTest>(); }},
            {"SelectionDialogTest", [] { return std::make_unique<SelectionDialogTest>(); }},
            {"SequenceDialogsTest", [] { return std::make_unique<SequenceDialogsTest>(); }},
        });
}
