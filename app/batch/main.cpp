#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseBatchCommandLine(argc, argv);
    if (!parsed.options)
        return parsed.exitStatus;
    return RunBatch(*parsed.options, std::cout, std::cerr);
}
