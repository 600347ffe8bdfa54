/*
 * Holds the calling thread's running labeller; each scope installs its own and restores the one it
 * replaced, so nested scopes unwind in order.
 */
#include "founderlib/ActiveRun.h"

namespace founderlib {

namespace {

thread_local GroupLabeller* t_activeLabeller = nullptr;

} // namespace

ActiveRunScope::ActiveRunScope(GroupLabeller& labeller) noexcept : m_previous(t_activeLabeller) {
    t_activeLabeller = &labeller;
}

ActiveRunScope::~ActiveRunScope() {
    t_activeLabeller = m_previous;
}

GroupLabeller* ActiveLabeller() noexcept {
    return t_activeLabeller;
}

} // namespace founderlib
