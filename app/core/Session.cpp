#include "core/Session.h"

#include "core/Settings.h"

Workspace Session::MakeWorkspace(const std::string& appPath, const std::string& tempPath) {
    Workspace ws;
    ws.AppPath = appPath;
    ws.TempPath = tempPath;
    ws.IniPath = appPath + Settings::kFileName;
    return ws;
}
