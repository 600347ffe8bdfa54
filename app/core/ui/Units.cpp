/*
 * Converts between twips and pixels at the primary screen's logical resolution, which is read anew
 * on every call.
 */
#include "core/ui/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Units {

namespace {

double LogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    // Falls back to 96 dpi when there is no screen or it reports zero or less.
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

int TwipsToPixels(int twips) {
    // At 96 dpi, 720 twips give lround(720 * 96 / 1440) = 48 pixels.
    return static_cast<int>(std::lround(twips * LogicalDpi() / kTwipsPerInch));
}

int PixelsToTwips(int pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / LogicalDpi()));
}

} // namespace Units
