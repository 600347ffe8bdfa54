#pragma once

#include "core/DataState.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Session;

// The choices of an analysis as KEY=VALUE texts: what its dialog chose, or what the batch tool's
// "--run NAME:KEY=VALUE,..." gave. Both front ends hand them to the same run function.
using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Where an analysis stands in the main window's menus: the menu that holds it (its object name,
// "mnuAnalysisLineage"), its own object name, its caption ("&" before the access key) and its
// place among the entries of that menu (ascending; analyses of several tables may share a menu).
struct MenuPlace {
    const char* parent = "";
    const char* objectName = "";
    const char* caption = "";
    int order = 0;
};

// One analysis as every front end knows it: everything the program needs of it is here, so that
// adding an analysis is its file and a row in its subsystem's table (docs/dev/adding-an-
// analysis.md). The window makes its menu entry from the row and offers it while the data set
// meets its needs; the batch tool runs it by its batch name with the same settings; a dialog that
// collects its settings is a row of its subsystem's ui table, named by the batch name.
struct Analysis {
    // Its name on the batch tool's command line ("burst"); also how the window names it.
    const char* batchName = "";
    // The operation named in its runtime error report ("frmBURST.cmdOK_Click").
    const char* qualifiedName = "";
    MenuPlace menu = {};
    DataNeeds needs = {};
    // The settings it accepts.
    std::vector<std::string> keys = {};
    // Runs the analysis with the given settings; false when it was refused with a message.
    std::function<bool(Session&, const KeyValues&)> run = {};
    // "" when the settings are well formed, otherwise what is wrong with them (before any data is
    // looked at). Empty: every accepted key is fine with any value.
    std::function<std::string(const KeyValues&)> validate = {};
    // Work that must succeed before the settings are asked for (BURST writes its engine input
    // before its dialog opens); false when it refused with a message. Empty: nothing to prepare.
    std::function<bool(Session&)> prepare = {};
};

using AnalysisTable = std::vector<Analysis>;

// The analysis of a table with that batch name, or nullptr.
const Analysis* FindAnalysis(const AnalysisTable& table, std::string_view batchName);

// The value of a key, or nullptr when it was not given (the last one wins when given twice).
const std::string* FindKey(const KeyValues& keys, const std::string& key);
