/*
 * Wraps how commands run. TrapErrors turns any exception into a runtime error report.
 * RunCommandBody runs a body through Frontend::RunWork under that trap and handles a stop by the
 * user. RunGuarded chains the selection pre-check, BeginCommand, the body and EndCommand.
 * BeginCommand and EndCommand must be paired, because only EndCommand re-enables the menus and
 * sets Idle again.
 */
#include "core/CommandRunner.h"

#include "core/Analysis.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "platform/AppError.h"

#include <new>

bool TrapErrors(Frontend& ui, const std::string& qualifiedName, const std::function<bool()>& fn) {
    // The default error number; only AppError and bad_alloc replace it.
    int number = AppError::kInternal;
    std::string description;
    try {
        return fn();
    } catch (const AppError& e) {
        number = e.Number();
        description = e.what();
    } catch (const std::bad_alloc&) {
        number = AppError::kOutOfMemory;
        description = "Out of memory";
    } catch (const std::exception& e) {
        description = e.what();
    } catch (...) {
        description = "Unknown error";
    }
    // Reached only after an exception; when fn returns false, that result comes back directly.
    ui.ReportRuntimeError(Messages::RuntimeError(number, description, qualifiedName));
    return false;
}

bool PassesPreChecks(Session& session, const DataNeeds& needs) {
    if (needs.selectedIsolates && session.ws.CountStrainSelect() == 0) {
        session.ui.ShowMessage(Messages::NoStrainsSelected());
        return false;
    }
    return true;
}

void BeginCommand(Session& session) {
    session.ws.Idle = false;
    session.ui.MenuDisable();
    session.ui.Yield();
}

void EndCommand(Session& session) {
    session.ui.MenuEnable(DataState::Of(session.ws));
    session.ws.Idle = true;
}

bool RunCommandBody(Session& session, const std::string& qualifiedName,
                    const std::function<bool()>& body, std::string_view title) {
    bool ok = false;
    // ok is assigned inside the work, and RunWork returns only when the work is done, so ok is
    // read after it.
    session.ui.RunWork([&] {
        ok = TrapErrors(session.ui, qualifiedName, [&] {
            // The report's section count before the body lets NoteStopped tell whether the stopped
            // command had already written something.
            const long sectionsBefore = session.report.SectionsWritten();
            try {
                return body();
            } catch (const CommandStopped&) {
                session.ui.SetStatus("");
                session.ui.SetProgress(0);
                session.report.NoteStopped(session.report.SectionsWritten() > sectionsBefore);
                session.ui.Log(title.empty() ? std::string("Stopped by the user.")
                                             : std::string(title) + " stopped by the user.");
                return false;
            } catch (...) {
                session.report.CloseOpenMarkup();
                throw;
            }
        });
    });
    return ok;
}

std::string AnalysisTitle(const Analysis& analysis) {
    std::string title;
    for (const char* c = analysis.menu.caption; *c != '\0'; ++c)
        if (*c != '&')
            title += *c;
    // Trailing dots and spaces are trimmed, so "&Sawyer's Runs Tests..." gives "Sawyer's Runs
    // Tests"; a caption with nothing else left falls back to the batch name.
    while (!title.empty() && (title.back() == '.' || title.back() == ' '))
        title.pop_back();
    return title.empty() ? std::string(analysis.batchName) : title;
}

bool RunGuarded(Session& session, const DataNeeds& needs, const std::string& qualifiedName,
                const std::function<bool()>& body, std::string_view title) {
    if (!PassesPreChecks(session, needs))
        return false;
    BeginCommand(session);
    const bool ok = RunCommandBody(session, qualifiedName, body, title);
    // EndCommand runs whatever the body did, because RunCommandBody's trap catches every
    // exception.
    EndCommand(session);
    return ok;
}
