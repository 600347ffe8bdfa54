#pragma once

#include "core/Commands.h"

#include <functional>
#include <string>

class Frontend;
struct Session;

// Runs fn and turns any unexpected error (an exception) into the runtime error report naming
// the operation, e.g. "Summary.AlleleFreq". Returns fn's result, or false after an error.
bool TrapErrors(Frontend& ui, const std::string& qualifiedName, const std::function<bool()>& fn);

// The standard command wrapper: the shell's pre-checks (at least one selected isolate where the
// command needs it), then Idle cleared and the commands disabled while the command runs, then the
// enabling rules re-applied and Idle set. Returns false when a pre-check refused the command or
// it failed.
bool RunGuarded(Session& session, Command command, const std::string& qualifiedName,
                const std::function<bool()>& body);
