#include "core/CommandRunner.h"
#include "core/Session.h"
#include "lineage/BURST.h"
#include "platform/AppError.h"

namespace BURST {

bool PrepareInput(Session& session) {
    return TrapErrors(session.ui, "BURST.BURSTInput", [&] { return BURSTInput(session.ws); });
}

bool RunWithSettingKeys(Session& session, const KeyValues& keys) {
    BurstOptions options = ReadBurstSettings(session.ws.IniPath);
    options.groupDefinition = StartingGroupDefinition(session.ws.NumLoci);
    const std::string problem = ApplySettingKeys(keys, options);
    if (!problem.empty())
        throw AppError(AppError::kInternal,
                       "BURST settings not checked before the run: " + problem);
    return PerformAnalysis(session, options);
}

} // namespace BURST
