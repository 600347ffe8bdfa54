/*
 * Program entry: passes the arguments to RunTavrin and returns its exit status.
 */
#include "workbench/TavrinApplication.h"

int main(int argc, char** argv) {
    return RunTavrin(argc, argv);
}
