#pragma once

#include "core/DataState.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

struct Analysis;
class Frontend;
struct Session;

// Runs fn and turns any unexpected error (an exception) into the runtime error report naming
// the operation, e.g. "Summary.AlleleFreq". Returns fn's result, or false after an error.
bool TrapErrors(Frontend& ui, const std::string& qualifiedName, const std::function<bool()>& fn);

// The same for an operation that returns nothing (a dialog's button, a menu entry).
template <class Fn>
requires std::is_void_v<std::invoke_result_t<Fn&>>
void TrapErrors(Frontend& ui, const std::string& qualifiedName, Fn&& fn) {
    TrapErrors(ui, qualifiedName, std::function<bool()>([&fn] {
                   fn();
                   return true;
               }));
}

// The steps of the standard command wrapper, for front ends that put a dialog between them.
// PassesPreChecks: the shell's pre-checks (false after their message). BeginCommand: Idle
// cleared and the command groups disabled. EndCommand: the enabling rules re-applied with the
// data set as the command left it, Idle set.
bool PassesPreChecks(Session& session, const DataNeeds& needs);
void BeginCommand(Session& session);
void EndCommand(Session& session);

// The body of a command as the front end runs it (Frontend::RunWork: on a worker thread in the
// desktop), under the error trap; a command the user stopped leaves its note in the report, and in
// the log a line that names it by its title ("Sawyer's Runs Tests stopped by the user."), and
// counts as not done.
bool RunCommandBody(Session& session, const std::string& qualifiedName,
                    const std::function<bool()>& body, std::string_view title = {});

// An analysis as the log names it: its menu caption without the access key's "&" and "...".
std::string AnalysisTitle(const Analysis& analysis);

// The standard command wrapper: the shell's pre-checks (at least one selected isolate where the
// command needs it), then Idle cleared and the commands disabled while the command runs, then the
// enabling rules re-applied and Idle set. Returns false when a pre-check refused the command or
// it failed.
bool RunGuarded(Session& session, const DataNeeds& needs, const std::string& qualifiedName,
                const std::function<bool()>& body, std::string_view title = {});
