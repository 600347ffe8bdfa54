#pragma once

#include <functional>

class QObject;

// Calls between the interface thread and the worker thread that runs a command's body.
namespace UiThread {

// Whether the caller is the interface thread (the application's own).
bool IsCurrent();

// Runs fn on the interface thread: at once when called there; otherwise queued behind the calls
// already posted, and either waiting until fn has run (wait; an exception of fn is rethrown to
// the caller) or returning at once. context must live on the interface thread (the main window);
// its deletion drops calls not yet run.
void Run(QObject* context, std::function<void()> fn, bool wait);

// Runs work on a worker thread of its own and returns when it has finished; meanwhile the
// interface thread goes on handling events (repaint, resize, scroll, the calls above), as a
// modal dialog's exec() does. An exception work lets escape is rethrown here.
void RunInWorker(const std::function<void()>& work);

} // namespace UiThread
