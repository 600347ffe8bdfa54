/*
 * Runs a dialog's step through the frontend's RunWork, with the dialog disabled for its duration.
 */
#include "core/ui/DialogWork.h"

#include "core/CommandRunner.h"
#include "core/Frontend.h"

#include <QWidget>

bool RunDialogWork(QWidget* dialog, Frontend& ui, const std::string& qualifiedName,
                   const std::function<bool()>& step) {
    bool result = false;
    dialog->setEnabled(false);
    // The result is captured by reference and written only when the step's trap returns.
    ui.RunWork([&] { result = TrapErrors(ui, qualifiedName, step); });
    dialog->setEnabled(true);
    return result;
}
