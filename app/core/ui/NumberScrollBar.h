#pragma once

#include <QScrollBar>

// A vertical scroll bar that steps a number: its upper arrow raises the number and its top end is
// the highest value. A plain scroll bar's upper arrow lowers its value whatever its appearance,
// so this one holds the number negated; callers see only the number.
class NumberScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit NumberScrollBar(QWidget* parent = nullptr);

    void SetNumberRange(int low, int high);
    void SetNumber(int number);
    int Number() const;

signals:
    void numberChanged(int number);
};
