#pragma once

#include "core/Commands.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Session;

// The choices of an analysis as KEY=VALUE texts: what its dialog chose, or what the batch tool's
// "--run NAME:KEY=VALUE,..." gave. Both front ends hand them to the same run function.
using KeyValues = std::vector<std::pair<std::string, std::string>>;

// One analysis as every front end knows it: the menu command it belongs to (whose enabling rule
// and pre-checks apply), its name on the batch tool's command line, the operation named in its
// runtime error report, the settings it accepts, and the code that runs it. Each subsystem keeps
// one table of its analyses; the menus and the batch tool both read it, so an analysis cannot
// exist in one front end only.
struct Analysis {
    Command command;
    const char* batchName;
    const char* qualifiedName;
    std::vector<std::string> keys;
    // Runs the analysis with the given settings; false when it was refused with a message.
    std::function<bool(Session&, const KeyValues&)> run;
    // "" when the settings are well formed, otherwise what is wrong with them (before any data is
    // looked at). Empty: every accepted key is fine with any value.
    std::function<std::string(const KeyValues&)> validate = {};
    // Work that must succeed before the settings are asked for (BURST writes its engine input
    // before its dialog opens); false when it refused with a message. Empty: nothing to prepare.
    std::function<bool(Session&)> prepare = {};
};

using AnalysisTable = std::vector<Analysis>;

// The analysis of a table that belongs to a command, or nullptr.
const Analysis* FindAnalysis(const AnalysisTable& table, Command command);

// The value of a key, or nullptr when it was not given (the last one wins when given twice).
const std::string* FindKey(const KeyValues& keys, const std::string& key);
