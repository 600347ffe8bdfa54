#include "recombination/TaskPipeline.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each task t marks t * 100 + 1 .. t * 100 + 50; the caller must see every task's marks, in
// order, whatever the number of helpers and whoever ran the task.
TEST(TaskPipeline, MarksReachTheCallerInOrder) {
    for (const int helpers : {0, 1, 3}) {
        SCOPED_TRACE(helpers);
        const int tasks = 9;
        std::vector<std::thread::id> ranBy(tasks);
        TaskPipeline pipeline(
            tasks,
            [&](int task, const TaskPipeline::Mark& mark) {
                ranBy[std::size_t(task)] = std::this_thread::get_id();
                for (int i = 1; i <= 50; ++i)
                    mark(task * 100 + i);
            },
            helpers);
        std::vector<int> seen;
        for (int task = 0; task < tasks; ++task)
            pipeline.Complete(task, [&](int mark) { seen.push_back(mark); });
        std::vector<int> expected;
        for (int task = 0; task < tasks; ++task)
            for (int i = 1; i <= 50; ++i)
                expected.push_back(task * 100 + i);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(ranBy[0], std::this_thread::get_id()); // the first task is always the caller's
        if (helpers == 0) {
            for (const auto& id : ranBy)
                EXPECT_EQ(id, std::this_thread::get_id());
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
// their next mark and the pipeline waits for them.
TEST(TaskPipeline, StoppingTheCallerStopsTheHelpers) {
    std::atomic<int> marks{0};
    {
        TaskPipeline pipeline(
            20,
            [&](int, const TaskPipeline::Mark& mark) {
                for (int i = 0; i < 100000; ++i) {
                    ++marks;
                    mark(i);
                }
            },
            2);
        EXPECT_THROW(pipeline.Complete(0,
                                       [](int mark) {
                                           if (mark == 10)
                                               throw std::runtime_error("stop");
                                       }),
                     std::runtime_error);
    }
    const int afterStop = marks;
    EXPECT_LT(afterStop, 20 * 100000);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(marks, afterStop);
}

TEST(TaskPipeline, NoTasks) {
    TaskPipeline pipeline(
        0, [](int, const TaskPipeline::Mark&) {}, 2);
    EXPECT_EQ(TaskPipeline::HelpersFor(1), 0);
    EXPECT_GE(TaskPipeline::HelpersFor(7), 0);
}

} // namespace
