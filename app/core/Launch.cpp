#include "core/Launch.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"

#include <filesystem>

bool Launch(Session& session) {
    Workspace& ws = session.ws;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ws.AppPath + kGeneticCodeFileName, ec)) {
        session.ui.ShowMessage(Messages::ApplicationFileMissing());
        return false;
    }
    Settings::CreateWithDefaults(ws.IniPath);
    ws.IncludeST = Settings::ReadIncludeST(ws.IniPath);
    session.report.Clear();
    ws.Idle = true;
    return true;
}
