#include "core/CommandRunner.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "platform/AppError.h"

#include <new>

bool TrapErrors(Frontend& ui, const std::string& qualifiedName, const std::function<bool()>& fn) {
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
                    const std::function<bool()>& body) {
    bool ok = false;
    session.ui.RunWork([&] {
        ok = TrapErrors(session.ui, qualifiedName, [&] {
            try {
                return body();
            } catch (const CommandStopped&) {
                session.ui.SetStatus("");
                session.ui.SetProgress(0);
                session.report.NoteStopped();
                session.ui.Log("Stopped by the user.");
                return false;
            }
        });
    });
    return ok;
}

bool RunGuarded(Session& session, const DataNeeds& needs, const std::string& qualifiedName,
                const std::function<bool()>& body) {
    if (!PassesPreChecks(session, needs))
        return false;
    BeginCommand(session);
    const bool ok = RunCommandBody(session, qualifiedName, body);
    EndCommand(session);
    return ok;
}
