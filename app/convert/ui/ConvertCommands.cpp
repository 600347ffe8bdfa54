#include "convert/ui/ConvertCommands.h"

#include "convert/ui/ViewerWindow.h"
#include "core/CommandRunner.h"
#include "core/Session.h"

void RunConversion(Session& session, ConvertFormat::Format format, QWidget* window) {
    TrapErrors(session.ui, ConvertFormat::QualifiedName(format), [&] {
        return ConvertFormat::Convert(session, format,
                                      [&](const std::string& path, const std::string& formatName) {
                                          ViewerWindow::View(session.ui, path, formatName, window);
                                      });
    });
}
