#pragma once

#include "core/Commands.h"

#include <functional>
#include <string>
#include <vector>

struct RunRequest;
struct Session;

// The analyses the batch tool runs with --run, each with the menu command it stands for (whose
// enabling rule and pre-checks apply), its name for error reports, and the KEY=VALUE settings it
// accepts, which mirror its dialog.
struct BatchAnalysis {
    const char* name;
    Command command;
    const char* qualifiedName;
    std::vector<std::string> keys;
    // Runs the analysis; false when it was refused with a message.
    std::function<bool(Session&, const RunRequest&)> run;
    // Optional: "" when the settings' values are acceptable, otherwise what is wrong with them.
    std::function<std::string(const RunRequest&)> validate = {};
};

const std::vector<BatchAnalysis>& BatchAnalysisTable();
const BatchAnalysis* FindBatchAnalysis(const std::string& name);
std::string BatchAnalysisNames();

// "" when the request names a known analysis with known keys; otherwise what is wrong.
std::string CheckBatchRequest(const RunRequest& request);
