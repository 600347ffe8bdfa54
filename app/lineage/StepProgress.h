#pragma once

#include "core/Frontend.h"

#include <algorithm>

// The progress bar of a long loop of many short steps. The bar cannot show more than a few
// hundred positions, and letting window events run after each of tens of thousands of steps
// would cost more than the steps, so the bar moves (and events run) about every 1/500 of the way
// and at the end.
class StepProgress {
public:
    StepProgress(Frontend& ui, long max) : m_ui(ui), m_max(max), m_stride(std::max(1L, max / 500)) {
        m_ui.PlaceProgressBar(true);
        m_ui.SetProgressMax(static_cast<int>(max));
        m_ui.SetProgress(0);
    }

    void Step(long value) {
        if (value < m_next && value < m_max)
            return;
        m_ui.SetProgress(static_cast<int>(value));
        m_ui.Yield();
        m_next = value + m_stride;
    }

private:
    Frontend& m_ui;
    long m_max;
    long m_stride;
    long m_next = 0;
};
