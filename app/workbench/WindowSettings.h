#pragma once

// The main window's place and size in the per-user settings store ("Tavrin"/"Tavrin", group
// "Settings"), in twips, stored as decimal text.
struct WindowTwips {
    int left = 1000;
    int top = 1000;
    int width = 6500;
    int height = 6500;
    bool operator==(const WindowTwips&) const = default;
};

namespace WindowSettings {

// A missing or unreadable value takes its default.
WindowTwips Read();
void Write(const WindowTwips& twips);

} // namespace WindowSettings
