#include "core/ui/WebEngineSetup.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <unistd.h>

void PrepareWebEngine() {
    // Chromium will not start its sandbox for root (containers, CI machines): without this the
    // report view's process ends at once. Only for root, so that every other user keeps it; a
    // setting of the user's own is left as it is.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
