/*
 * Entry point of the batch tool: parses the command line, then either replays a saved report or
 * runs the requested analyses, returning the exit status.
 */
#include "batch/BatchOptions.h"
#include "batch/BatchRunner.h"
#include "batch/Replay.h"

#include <iostream>

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = ParseBatchCommandLine(argc, argv);
    if (!parsed.options)
        return parsed.exitStatus;
    if (parsed.options->replay)
        return ReplayReport(*parsed.options->replay, parsed.options->appDir, std::cout, std::cerr);
    return RunBatch(*parsed.options, std::cout, std::cerr);
}
