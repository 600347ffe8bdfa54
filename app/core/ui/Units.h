#pragma once

// Window measures are kept in twips (1/1440 inch) so that stored window positions mean the same
// on every screen; widgets need pixels of the screen's logical resolution.
namespace Units {

inline constexpr int kTwipsPerInch = 1440;

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

} // namespace Units
