#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

// The OK and Cancel buttons of a dialog, right-aligned in a row, named cmdOK and cmdCancel as
// the tests and the window's own code look them up. OK is the default button (Return presses
// it); Cancel never takes the default when it has the focus, so Return does not cancel.
struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;
};

// Cancel rejects the dialog; OK accepts it unless the dialog answers OK itself (okAccepts false).
DialogButtons MakeDialogButtons(QDialog* dialog, const QString& okCaption,
                                const QString& cancelCaption, bool okAccepts = true);
