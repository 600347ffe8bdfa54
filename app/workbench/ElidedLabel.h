#pragma once

#include <QLabel>

// A one-line label that never asks for the width of its text: what does not fit is left out in
// the middle ("Running BURST … 12 of 40"), and the whole text is the tooltip while it is cut. The
// status bar's text can be as long as a file's path, and a label that asked for all of it would
// widen the window or be cut at its end.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as it is shown at the label's present width.
    QString ShownText() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
