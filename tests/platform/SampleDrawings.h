#pragma once

#include "platform/Metafile.h"

#include <string>
#include <vector>

// Drawings made the way the two users of the canvas make theirs: a BURST group (circles, coloured
// nodes, dashed links, a legend) and a UPGMA tree (labels, branches, an axis).
Gdi::Metafile GroupDrawing();

// A tree of the given number of leaves named "isolate1", "isolate2", ...; its frame comes from
// TreeFrame.
Gdi::Metafile TreeDrawing(int leaves);
Gdi::PictureFrame TreeFrame(int leaves);

// Texts that GroupDrawing draws.
std::vector<std::string> GroupDrawingTexts();
