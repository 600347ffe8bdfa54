#pragma once

#include <functional>
#include <string>

class Frontend;
class QWidget;

// A dialog's long step (loading a profile table or sequence files): run as the program runs a
// command's body, off the interface thread, under the error trap named qualifiedName. The dialog
// takes no input meanwhile, so that nothing changes what the step reads. Returns the step's
// result, false after an error.
bool RunDialogWork(QWidget* dialog, Frontend& ui, const std::string& qualifiedName,
                   const std::function<bool()>& step);
