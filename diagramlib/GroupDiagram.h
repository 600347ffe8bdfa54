#pragma once

#include "DistanceFile.h"
#include "PostScriptPage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Diagram {

// Draws a group that has a founder (ancestral type, AT) after the page header: the founder at
// the centre, up to eight secondary founders at fixed places around it, each founder's single
// locus variants one unit and double locus variants two units around it, then the remaining
// members chained outward from members already placed. Ends the page with "showpage".
// Progress notes meant for a console ("SAT", warnings) are appended to diagnostics, and the STs
// of members left without a place (too far from every member placed) to unplaced.
void DrawGroup(const Group& group, PostScriptPage& page, std::vector<std::string>& diagnostics,
               std::vector<std::int32_t>& unplaced);

} // namespace Diagram
