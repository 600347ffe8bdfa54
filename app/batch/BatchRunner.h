#pragma once

#include "batch/BatchOptions.h"

#include <iosfwd>

// Exit statuses of the batch tool.
enum BatchExit : int {
    kBatchDone = 0,
    kBatchRefused = 1,
    kBatchUsage = 2,
    kBatchRuntimeError = 70,
};

// Runs what the options ask for on one data set, in order, as the menus would, and returns the
// exit status. Message boxes go to err, the message log to out.
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);
