#pragma once

#include "core/Frontend.h"
#include "recombination/Homoplasy.h"

#include <QDialog>
#include <cstdint>

class LocusBoxColumn;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
struct Session;

// The homoplasy dialog (frmHomoplasy), shown without blocking the main window once a first pass
// has counted the informative sites: a box for each locus, checked and offered only for loci
// with 10 or more informative sites, the slider for Se as a proportion of S (0.60 to 1.00), the
// notice of how long a second pass takes, Proceed and Cancel. Each Proceed runs a second pass
// over the checked loci as a command (the main window's commands disabled meanwhile, the dialog
// taking no input); the dialog stays open for more passes until it is closed, which discards it.
//
// The dialog belongs to the data its first pass read. Whenever the program comes back to rest
// after a command or a modal window (no command running, no modal window open) and before each
// Proceed, it compares the data set with that first pass; when another data set was loaded, the
// species changed, or the isolate selection or the reading frames changed, it closes itself and
// says why: a second pass on a stale first pass would report loci and sites the data no longer
// have.
class HomoplasyDialog : public QDialog {
    Q_OBJECT
public:
    HomoplasyDialog(Session& session, Homoplasy::FirstPassResult first, QWidget* parent = nullptr);

    // The choice as the second pass takes it: the slider's value and the checked loci.
    Homoplasy::HomoplasyOptions Options() const;

    int SliderValue() const;
    void SetSliderValue(int value);

    // cmdOK: the second pass inside the command wrapper, unless a command is running.
    void Proceed();
    // Whether a second pass started here is under way.
    bool Running() const { return m_running; }

    // What the user is told when the dialog closes because its data changed.
    static MessageBox DataChangedMessage();

    static constexpr int kOffsetTwips = 1700;
    // The operation the runtime error report names for a second pass.
    static constexpr const char* kSecondPassName = "Homoplasy.BeginExph";

public slots:
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Homoplasy.CheckBoxes: boxes of loci under 10 informative sites unchecked and unavailable.
    void CheckBoxes();
    // Proceed offered only while no command runs; the data compared with the first pass when
    // the program comes back to rest after a command or a modal window.
    void Watch();
    bool DataChanged() const;
    void CloseForChangedData();

    Session& m_session;
    Homoplasy::FirstPassResult m_first;
    std::uint64_t m_stamp;
    LocusBoxColumn* m_loci;
    QSlider* m_slider;
    QLabel* m_proportion;
    QPushButton* m_ok;
    QTimer* m_watch;
    bool m_running = false;
    bool m_checkPending = false;
};
