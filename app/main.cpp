/*
 * Passes the command line to RunTavrin and exits with its result.
 */
#include "core/ui/TavrinApplication.h"

int main(int argc, char** argv) {
    return RunTavrin(argc, argv);
}
