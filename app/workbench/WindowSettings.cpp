/*
 * Keeps the main window's place and size, and Qt's geometry record, in the per-user
 * "Tavrin"/"Tavrin" settings store. Read accepts the four numbers only as a set.
 */
#include "workbench/WindowSettings.h"

#include <QSettings>

namespace WindowSettings {

namespace {

// Looks up "Settings/<key>" and parses its trimmed text as an int, so " 1440 " gives 1440 while
// "12a" or a missing key gives nothing.
std::optional<int> ReadValue(const QSettings& s, const char* key) {
    const QString name = QStringLiteral("Settings/") + QLatin1String(key);
    if (!s.contains(name))
        return std::nullopt;
    bool ok = false;
    const int value = s.value(name).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<WindowTwips> Read() {
    const QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    const auto left = ReadValue(s, "MainLeft");
    const auto top = ReadValue(s, "MainTop");
    const auto width = ReadValue(s, "MainWidth");
    const auto height = ReadValue(s, "MainHeight");
    // One missing or unparsable value discards the whole set. A zero or negative size also
    // discards it, though a negative left or top is kept.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return WindowTwips{*left, *top, *width, *height};
}

void Write(const WindowTwips& twips) {
    QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    // The group makes the keys "Settings/MainLeft" and so on, the same paths ReadValue builds with
    // its prefix.
    s.beginGroup(QStringLiteral("Settings"));
    s.setValue(QStringLiteral("MainLeft"), QString::number(twips.left));
    s.setValue(QStringLiteral("MainTop"), QString::number(twips.top));
    s.setValue(QStringLiteral("MainWidth"), QString::number(twips.width));
    s.setValue(QStringLiteral("MainHeight"), QString::number(twips.height));
}

QByteArray ReadGeometry() {
    const QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    return s.value(QStringLiteral("Settings/Geometry")).toByteArray();
}

void WriteGeometry(const QByteArray& geometry) {
    QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    s.setValue(QStringLiteral("Settings/Geometry"), geometry);
}

} // namespace WindowSettings
