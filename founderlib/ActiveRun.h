#pragma once

// The run in progress on this thread, which the C entry point dfs acts on.

#include "founderlib/GroupLabels.h"

namespace founderlib {

// Makes a labeller the active run of the calling thread for the scope's lifetime. The entry point
// dfs has only a table position to go on, so the run it belongs to must be found this way; being
// per thread, concurrent runs on different threads never see each other's tables.
class ActiveRunScope {
public:
    explicit ActiveRunScope(GroupLabeller& labeller) noexcept;
    ActiveRunScope(const ActiveRunScope&) = delete;
    ActiveRunScope& operator=(const ActiveRunScope&) = delete;
    ~ActiveRunScope();

private:
    GroupLabeller* m_previous;
};

// Null outside a run.
GroupLabeller* ActiveLabeller() noexcept;

} // namespace founderlib
