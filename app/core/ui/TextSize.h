#pragma once

// The report's text size: the five View > Text Size entries run from 0 (largest) to 4 (smallest),
// zoom levels from 0 (smallest) to 4 (largest).
namespace TextSize {

inline constexpr int kEntries = 5;
inline constexpr int kMediumEntry = 2;

inline int ZoomForEntry(int entry) {
    return kEntries - 1 - entry;
}

// The toolbar's size button: one zoom level larger, from the largest back to the smallest.
inline int NextEntry(int checkedEntry) {
    int zoom = ZoomForEntry(checkedEntry);
    zoom = zoom == kEntries - 1 ? 0 : zoom + 1;
    return kEntries - 1 - zoom;
}

} // namespace TextSize
