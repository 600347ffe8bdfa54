#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs an outside program of the field (MAFFT) as a child process and waits for it.
//
// The arguments go to the program as a list, never through a shell, so that no file name can be
// read as shell syntax. The child runs in a process group of its own: programs such as MAFFT are
// scripts that start helpers of their own, and a time-out or a Stop must end those too, not only
// the script. Whatever ends the wait, the child is reaped before Run returns, so no zombie stays.
namespace ChildProcess {

struct Request {
    // argv[0] is the program: a name looked up in the search path, or a path with a '/'.
    std::vector<std::string> arguments;
    // Standard input: the file, else the text, else nothing (end of file at once).
    std::optional<std::string> stdinFile;
    std::optional<std::string> stdinText;
    // Standard output goes to this file (created or truncated); empty: discarded.
    std::string stdoutFile;
    // Zero: no time limit.
    std::chrono::milliseconds timeout{0};
    // Polled while the child runs; true ends it (the Stop button of the window).
    std::function<bool()> stopRequested;
    // The folders to look the program up in, as PATH writes them; nothing: the PATH of the
    // environment.
    std::optional<std::string> searchPath;
};

enum class Outcome {
    Exited,      // ended by itself; see exitCode
    NotFound,    // no executable program of that name: the caller says how to install it
    StartFailed, // found, but the system could not start it (or open its input or output file)
    TimedOut,    // killed after the time-out
    Stopped,     // killed because stopRequested said so
    Signalled    // ended by a signal it did not get from us
};

struct Result {
    Outcome outcome = Outcome::StartFailed;
    int exitCode = -1;
    // What the program wrote to standard error (the first 64 KiB), for the log on failure; for
    // StartFailed, the system's reason.
    std::string errorText;

    bool Succeeded() const { return outcome == Outcome::Exited && exitCode == 0; }
};

Result Run(const Request& request);

// The executable file a program name stands for in searchPath (PATH syntax; nothing: the
// environment's), or nothing when there is none.
std::optional<std::string> FindProgram(const std::string& name,
                                       const std::optional<std::string>& searchPath = {});

// One line for the log about a run that did not succeed, naming the program.
std::string Describe(const std::string& program, const Result& result);

} // namespace ChildProcess
