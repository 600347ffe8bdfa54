/*
 * Fills a new workspace's paths; the settings file path is the user files directory with the
 * settings file name appended.
 */
#include "core/Session.h"

#include "core/Settings.h"
#include "platform/AppPaths.h"

Workspace Session::MakeWorkspace(const std::string& appPath, const std::string& tempPath) {
    Workspace ws;
    ws.AppPath = appPath;
    ws.TempPath = tempPath;
    ws.ConfigPath = AppPaths::UserFilesDirectory(appPath);
    ws.IniPath = ws.ConfigPath + Settings::kFileName;
    return ws;
}
