#pragma once

#include <string>
#include <string_view>
#include <variant>

// The main window's own commands: loading, the report, the view, the options, help. Analyses are
// not listed here: each is a row of its subsystem's table (core/Analysis.h), named by its batch
// name.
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
    HelpContents,
    HelpIndex,
    About,
};

// A command as the window knows it: one of its own, or an analysis by its batch name ("burst").
class CommandKey {
public:
    CommandKey(Command command) : m_key(command) {}
    CommandKey(std::string analysis) : m_key(std::move(analysis)) {}
    CommandKey(const char* analysis) : m_key(std::string(analysis)) {}
    CommandKey(std::string_view analysis) : m_key(std::string(analysis)) {}

    bool IsAnalysis() const { return std::holds_alternative<std::string>(m_key); }
    // The batch name of an analysis; "" for a command of the window.
    std::string AnalysisName() const;

    auto operator<=>(const CommandKey&) const = default;
    bool operator==(const CommandKey&) const = default;

private:
    std::variant<Command, std::string> m_key;
};
