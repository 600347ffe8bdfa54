#include "recombination/TaskPipeline.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Waits until done() holds. The limit only keeps a broken pipeline from hanging the test run;
// nothing here depends on how fast anything is.
template <class Done> bool WaitFor(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Each task t marks t * 100 + 1 .. t * 100 + 50; the caller must see every task's marks, in
// order, whatever the number of helpers and whoever ran the task. With helpers, the caller's own
// first task holds on until a helper has taken task 1, so the marks of task 1 always come the
// long way: recorded on the helper's thread and handed over to the caller.
TEST(TaskPipeline, MarksReachTheCallerInOrder) {
    for (const int helpers : {0, 1, 3}) {
        SCOPED_TRACE(helpers);
        const int tasks = 9;
        const auto caller = std::this_thread::get_id();
        std::vector<std::thread::id> ranBy(tasks);
        std::atomic<bool> helperTookTask1{false};
        TaskPipeline pipeline(
            tasks,
            [&](int task, const TaskPipeline::Mark& mark) {
                ranBy[std::size_t(task)] = std::this_thread::get_id();
                if (task == 1 && std::this_thread::get_id() != caller)
                    helperTookTask1 = true;
                if (task == 0 && helpers > 0) {
                    EXPECT_TRUE(WaitFor([&] { return helperTookTask1.load(); }));
                }
                for (int i = 1; i <= 50; ++i)
                    mark(task * 100 + i);
            },
            helpers);
        std::vector<int> seen;
        for (int task = 0; task < tasks; ++task)
            pipeline.Complete(task, [&](int mark) {
                EXPECT_EQ(std::this_thread::get_id(), caller); // every mark on the caller's thread
                seen.push_back(mark);
            });
        std::vector<int> expected;
        for (int task = 0; task < tasks; ++task)
            for (int i = 1; i <= 50; ++i)
                expected.push_back(task * 100 + i);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(ranBy[0], caller); // the first task is always the caller's
        if (helpers == 0) {
            for (const auto& id : ranBy)
                EXPECT_EQ(id, caller);
        } else {
            EXPECT_NE(ranBy[1], caller);
        }
    }
}

TEST(TaskPipeline, ATasksFailureReachesTheCaller) {
    TaskPipeline pipeline(
        4,
        [](int task, const TaskPipeline::Mark& mark) {
            mark(task);
            if (task == 2)
                throw std::runtime_error("task 2 failed");
        },
        2);
    for (int task = 0; task < 2; ++task)
        pipeline.Complete(task, [](int) {});
    EXPECT_THROW(pipeline.Complete(2, [](int) {}), std::runtime_error);
}

// A caller that stops (its mark handler throws) leaves nothing running: the helpers stop at
// their next mark and the pipeline waits for them. The caller stops only once both helpers are
// inside tasks of their own, which never end unless a mark stops them (so the test does not
// depend on how fast anything runs: a pipeline that fails to stop them hangs and times out);
// each helper sees its stop as a mark that throws.
TEST(TaskPipeline, StoppingTheCallerStopsTheHelpers) {
    const auto caller = std::this_thread::get_id();
    std::atomic<int> inside{0};  // helpers inside a task
    std::atomic<int> stopped{0}; // helper tasks that a mark ended
    {
        TaskPipeline pipeline(
            20,
            [&](int, const TaskPipeline::Mark& mark) {
                if (std::this_thread::get_id() == caller) {
                    for (int i = 0;; ++i)
                        mark(i);
                }
                ++inside;
                try {
                    for (int i = 0;; i = (i + 1) % 1000000)
                        mark(i);
                } catch (...) {
                    ++stopped;
                    --inside;
                    throw;
                }
            },
            2);
        EXPECT_THROW(pipeline.Complete(0,
                                       [&](int mark) {
                                           if (mark < 10)
                                               return;
                                           EXPECT_TRUE(WaitFor([&] { return inside == 2; }));
                                           throw std::runtime_error("stop");
                                       }),
                     std::runtime_error);
    }
    // The pipeline is gone: neither helper is still inside a task, and both were stopped by a
    // mark.
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(stopped, 2);
}

TEST(TaskPipeline, NoTasks) {
    TaskPipeline pipeline(
        0, [](int, const TaskPipeline::Mark&) {}, 2);
    EXPECT_EQ(TaskPipeline::HelpersFor(1), 0);
    EXPECT_GE(TaskPipeline::HelpersFor(7), 0);
}

} // namespace
