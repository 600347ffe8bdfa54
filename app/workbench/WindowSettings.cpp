#include "workbench/WindowSettings.h"

#include <QSettings>

namespace WindowSettings {

namespace {

int ReadValue(QSettings& s, const char* key, int fallback) {
    bool ok = false;
    const int value = s.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

WindowTwips Read() {
    QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    s.beginGroup(QStringLiteral("Settings"));
    const WindowTwips defaults;
    return WindowTwips{
        ReadValue(s, "MainLeft", defaults.left), ReadValue(s, "MainTop", defaults.top),
        ReadValue(s, "MainWidth", defaults.width), ReadValue(s, "MainHeight", defaults.height)};
}

void Write(const WindowTwips& twips) {
    QSettings s(QStringLiteral("Tavrin"), QStringLiteral("Tavrin"));
    s.beginGroup(QStringLiteral("Settings"));
    s.setValue(QStringLiteral("MainLeft"), QString::number(twips.left));
    s.setValue(QStringLiteral("MainTop"), QString::number(twips.top));
    s.setValue(QStringLiteral("MainWidth"), QString::number(twips.width));
    s.setValue(QStringLiteral("MainHeight"), QString::number(twips.height));
}

} // namespace WindowSettings
