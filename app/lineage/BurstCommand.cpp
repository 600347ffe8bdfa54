/*
 * Starts the BURST command: writes the engine input under an error trap, or runs the analysis from
 * stored settings with KEY=VALUE overrides.
 */
#include "core/CommandRunner.h"
#include "core/Session.h"
#include "core/SettingKeys.h"
#include "lineage/BURST.h"

namespace BURST {

bool PrepareInput(Session& session) {
    return TrapErrors(session.ui, "BURST.BURSTInput", [&] { return BURSTInput(session.ws); });
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    BurstOptions options = ReadBurstSettings(session.ws.IniPath);
    // The group definition is never stored, so the dialog's starting value comes first and a
    // "group" key can replace it.
    options.groupDefinition = StartingGroupDefinition(session.ws.NumLoci);
    SettingValue::RequireChecked("BURST", ApplySettingKeys(keys, options));
    return PerformAnalysis(session, options);
}

} // namespace BURST
