#pragma once

#include <QObject>
#include <QString>
#include <optional>

// Which file the profile table came from, for the window's title. The profile table dialog reads
// and writes files of its own choosing and the data set keeps no name for them; so while that
// dialog is open, the watch notes the files chosen in its file dialogs (open and save alike: the
// table then is that file) and whether the dialog took its table into the data set.
class ProfileFileWatch : public QObject {
    Q_OBJECT
public:
    // Watches the dialogs shown from now on.
    void Start();
    // Ends the watch: nothing when no table was taken in; else the file last chosen for the
    // table in the dialog, "" when none was.
    std::optional<QString> Finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_watching = false;
    bool m_accepted = false;
    QString m_chosen;
};
