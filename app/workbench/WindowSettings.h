#pragma once

#include <QByteArray>
#include <optional>

// The main window's place and size in the per-user settings store ("Tavrin"/"Tavrin", group
// "Settings"), in twips, stored as decimal text, and Qt's own record of the window's geometry
// (which also knows whether it was maximised) beside them.
struct WindowTwips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowTwips&) const = default;
};

namespace WindowSettings {

// Nothing when no place and size were stored (the first start) or one of them is unreadable.
std::optional<WindowTwips> Read();
void Write(const WindowTwips& twips);

// Empty when none was stored.
QByteArray ReadGeometry();
void WriteGeometry(const QByteArray& geometry);

} // namespace WindowSettings
