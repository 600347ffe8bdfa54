#include "core/CommandRunner.h"

#include "platform/AppError.h"
#include "core/Messages.h"
#include "core/Session.h"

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

bool RunGuarded(Session& session, Command command, const std::string& qualifiedName,
                const std::function<bool()>& body) {
    Workspace& ws = session.ws;
    if (NeedsSelectedIsolates(command) && ws.CountStrainSelect() == 0) {
        session.ui.ShowMessage(Messages::NoStrainsSelected());
        return false;
    }
    ws.Idle = false;
    session.ui.MenuDisable();
    session.ui.Yield();
    const bool ok = TrapErrors(session.ui, qualifiedName, body);
    session.ui.MenuEnable();
    ws.Idle = true;
    return ok;
}
