#include "core/ui/Icons.h"

#include <QString>

// The icons are compiled into the static GUI library, whose resources must be registered by hand,
// from outside any namespace.
static void RegisterIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace {

void EnsureResources() {
    static const bool registered = [] {
        RegisterIconResources();
        return true;
    }();
    (void)registered;
}

} // namespace

QIcon ThemeIcon(const char* name) {
    EnsureResources();
    const QString key = QString::fromLatin1(name);
    return QIcon::fromTheme(key, QIcon(QStringLiteral(":/icons/") + key + QStringLiteral(".svg")));
}

QIcon ProgramIcon() {
    EnsureResources();
    return QIcon(QStringLiteral(":/icons/tavrin.svg"));
}
