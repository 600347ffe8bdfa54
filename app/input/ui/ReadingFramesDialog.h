#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QButtonGroup;
class QLabel;
class QProgressBar;
struct Session;

// The reading-frame dialog (frmRFrames): one row per locus with the option buttons 1, 2 and 3 of
// the first nucleotide of its open reading frame. It opens with the stored frames; AutoDetect
// looks for stop codons; OK stores the chosen frames for the species. Closing it any other way
// keeps the choice in memory only, and analyses read the stored frames again.
class ReadingFramesDialog : public QDialog {
    Q_OBJECT
public:
    ReadingFramesDialog(Session& session, QWidget* parent = nullptr);

    void done(int result) override;

    // Shows ReadingFrame in the option buttons.
    void SetOrf();
    // The frame chosen for locus l (1-based).
    int ChosenFrame(int l) const;
    void Detect();
    void Confirm();

private:
    void TakeChoice();

    Session& m_session;
    std::vector<QButtonGroup*> m_frames;
    QLabel* m_status;
    QProgressBar* m_progress;
};
