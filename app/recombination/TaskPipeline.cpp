/*
 * Implements TaskPipeline. The constructor starts helpers that claim tasks from the shared counter
 * m_next. Complete, called for tasks in order, either claims the task itself or replays the marks
 * a helper recorded. Helpers write the Progress entries and the caller reads them, both under
 * m_mutex, with m_changed announcing each change. The destructor raises m_stop and joins the
 * helpers.
 */
#include "recombination/TaskPipeline.h"

#include <algorithm>
#include <system_error>

namespace {

// Thrown through a helper's task when the caller has stopped.
struct Stopped {};

} // namespace

TaskPipeline::TaskPipeline(int tasks, Work work, int helpers)
    : m_work(std::move(work)), m_progress(static_cast<std::size_t>(std::max(tasks, 0))) {
    // The caller always runs the first task itself; helpers start with the next.
    m_next = tasks > 0 ? 1 : 0;
    // A thread the system refuses is one helper fewer; the caller runs what nobody took.
    try {
        // At most tasks - 1 helpers start, since task 0 belongs to the caller: with 3 tasks and 4
        // helpers asked for, 2 start. Threads started before a refusal stay in m_helpers and are
        // joined by the destructor.
        for (int h = 0; h < helpers && h + 1 < tasks; ++h)
            m_helpers.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
    }
}

TaskPipeline::~TaskPipeline() {
    m_stop = true;
    for (std::thread& helper : m_helpers)
        helper.join();
}

int TaskPipeline::HelpersFor(int tasks) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may report 0, which gives 0 helpers; 8 cores and 3 tasks give 2.
    return std::max(0, std::min(cores, tasks) - 1);
}

void TaskPipeline::Help() {
    for (;;) {
        // fetch_add claims a task even past the end, and a claim is never given back, so
        // Complete's compare-exchange sees that a helper owns the task.
        const int task = m_next.fetch_add(1);
        if (task >= static_cast<int>(m_progress.size()) || m_stop)
            return;
        Progress& progress = m_progress[static_cast<std::size_t>(task)];
        std::exception_ptr error;
        try {
            m_work(task, [&](int mark) {
                if (m_stop)
                    throw Stopped();
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    progress.marks.push_back(mark);
                }
                m_changed.notify_all();
            });
        } catch (const Stopped&) {
            return;
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            progress.error = error;
            progress.done = true;
        }
        m_changed.notify_all();
    }
}

void TaskPipeline::Complete(int task, const Mark& onMark) {
    int unclaimed = task;
    // m_next equals task only while no helper has claimed it, so swapping it to task + 1 claims
    // the task for this thread. Task 0 needs no claim because m_next starts at 1.
    if (task == 0 || m_next.compare_exchange_strong(unclaimed, task + 1)) {
        m_work(task, onMark);
        return;
    }
    Progress& progress = m_progress[static_cast<std::size_t>(task)];
    std::size_t handed = 0;
    for (;;) {
        std::vector<int> marks;
        bool done = false;
        std::exception_ptr error;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return progress.marks.size() > handed || progress.done; });
            // Only marks not yet handed over are copied. onMark runs after the lock is released,
            // so a slow or throwing handler does not block the helpers.
            marks.assign(progress.marks.begin() + static_cast<long>(handed), progress.marks.end());
            done = progress.done;
            error = progress.error;
        }
        handed += marks.size();
        for (const int mark : marks)
            onMark(mark);
        // done is checked after the marks are delivered, so the task's last marks reach onMark
        // before Complete returns or rethrows.
        if (done) {
            if (error)
                std::rethrow_exception(error);
            return;
        }
    }
}
