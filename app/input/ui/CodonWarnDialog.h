#pragma once

#include <QDialog>

struct Session;

// The warning an analysis that reads codons shows first (frmCodonWarn): the user proceeds, or
// selects the reading frames in their dialog, after which the warning closes too. There is no way
// to cancel the analysis from it.
class CodonWarnDialog : public QDialog {
    Q_OBJECT
public:
    CodonWarnDialog(Session& session, QWidget* parent = nullptr);

    static QString WarningText();

    // Shows the warning modally and waits until it is closed.
    static void Show(Session& session, QWidget* parent);

private:
    void Select();

    Session& m_session;
};
