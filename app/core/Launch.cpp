#include "core/Launch.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Settings.h"

#include <filesystem>

namespace {

// A settings file kept in the user's configuration folder starts as a copy of the one installed
// beside the program, when there is one; the defaults are written only where neither exists.
void CopyInstalledSettings(const Workspace& ws) {
    const std::string installed = ws.AppPath + Settings::kFileName;
    if (ws.IniPath == installed)
        return;
    std::error_code ec;
    if (std::filesystem::exists(ws.IniPath, ec) || !std::filesystem::is_regular_file(installed, ec))
        return;
    // The copy is the user's own: it must stay writable whatever the installed file's mode.
    if (std::filesystem::copy_file(installed, ws.IniPath, ec))
        std::filesystem::permissions(
            ws.IniPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::add, ec);
}

} // namespace

bool Launch(Session& session) {
    Workspace& ws = session.ws;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ws.AppPath + kGeneticCodeFileName, ec)) {
        session.ui.ShowMessage(Messages::ApplicationFileMissing());
        return false;
    }
    CopyInstalledSettings(ws);
    Settings::CreateWithDefaults(ws.IniPath);
    ws.IncludeST = Settings::ReadIncludeST(ws.IniPath);
    session.report.Clear();
    ws.Idle = true;
    return true;
}
