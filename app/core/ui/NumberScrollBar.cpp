/*
 * Stores the number negated in the scroll bar's value, and every accessor and the numberChanged
 * signal flip the sign back.
 */
#include "core/ui/NumberScrollBar.h"

NumberScrollBar::NumberScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this,
            [this](int value) { emit numberChanged(-value); });
}

void NumberScrollBar::SetNumberRange(int low, int high) {
    // For example, a number range of 1 to 10 becomes a value range of -10 to -1, so the top end
    // holds 10.
    setRange(-high, -low);
}

void NumberScrollBar::SetNumber(int number) {
    setValue(-number);
}

int NumberScrollBar::Number() const {
    return -value();
}
