#pragma once

#include "platform/Metafile.h"

#include <string>
#include <vector>

// The calls recorded on a canvas as short lines ("select font Arial 12 400", "move 500 23",
// "line 430 23", "text 510 17 A1"), so that a drawing test reads as the list of what is drawn.
std::vector<std::string> Describe(const Gdi::Metafile& mf);

// A colour as "#rrggbb".
std::string Hex(Gdi::Rgb colour);
