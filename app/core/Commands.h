#pragma once

#include <string_view>

struct Workspace;

// Every command of the main window's menus and toolbar.
enum class Command {
    LoadProfiles,
    LoadSequences,
    SaveReport,
    PrintReport,
    Exit,
    Copy,
    SelectAll,
    ClearDisplay,
    TextSize,
    FontSize,
    Species,
    AlleleSelection,
    IsolateSelection,
    ReadingFrames,
    ConvertNexus,
    ConvertMega,
    AlleleFrequencies,
    ProfileFrequencies,
    PolymorphismFrequencies,
    CodonUsage,
    GcContent,
    Burst,
    DistanceMatrix,
    Upgma,
    SawyersRunsTest,
    MaximumChiSquared,
    HomoplasyTest,
    IndexOfAssociation,
    DsDnRatio,
    HelpContents,
    HelpIndex,
    About,
};

// The enabling rules: whether a command is offered with what the data set holds now. Commands
// that need no data are always offered (while no other command runs).
bool IsCommandEnabled(Command command, const Workspace& ws);

// Whether the shell checks for at least one selected isolate before running the command.
bool NeedsSelectedIsolates(Command command);
