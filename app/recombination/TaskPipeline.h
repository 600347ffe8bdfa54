#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Independent tasks 0..n-1 whose results are taken in order by one caller (the thread that
// talks to the user), while helper threads work ahead on later tasks. The caller runs a task
// itself when no helper has started it yet; otherwise it waits for the helper and is handed the
// task's progress marks in the order the helper reached them. So the caller sees the same marks
// in the same order whoever ran the task, and every call to the user stays on its thread.
//
// A task receives a `mark` function to call at its progress points. If the caller stops (its
// mark handler throws, for example a Stop button), the pipeline's destructor tells the helpers to
// stop at their next mark and waits for them.
class TaskPipeline {
public:
    using Mark = std::function<void(int)>;
    using Work = std::function<void(int task, const Mark& mark)>;

    TaskPipeline(int tasks, Work work, int helpers);
    ~TaskPipeline();
    TaskPipeline(const TaskPipeline&) = delete;
    TaskPipeline& operator=(const TaskPipeline&) = delete;

    // Runs task i, or waits for the helper that runs it, calling onMark for each of its marks on
    // this thread. Tasks must be completed in order 0, 1, 2, ... An exception of the task is
    // rethrown here.
    void Complete(int task, const Mark& onMark);

    // The number of helper threads worth starting on this machine for `tasks` tasks.
    static int HelpersFor(int tasks);

private:
    struct Progress {
        std::vector<int> marks;
        bool done = false;
        std::exception_ptr error;
    };

    void Help();

    Work m_work;
    std::vector<Progress> m_progress;
    std::atomic<int> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_helpers;
};
