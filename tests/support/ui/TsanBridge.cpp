// Linked into the Qt test programs of a ThreadSanitizer build only (TAVRIN_SANITIZE=thread).
//
// The worker reaches the window through queued calls (QMetaObject::invokeMethod, see UiThread).
// Qt hands such a call over through its event queue and, for a blocking call, a semaphore; both
// are futexes inside libQt6Core, which is not built with ThreadSanitizer, so the sanitizer never
// sees that the call's captures were written before it ran, nor that the waiting thread reads the
// results after it ran. Every queued call would then be reported as a race in our own frames.
//
// This file puts the two edges back, exactly where Qt makes them: the program's calls of
// invokeMethodImpl come here first (an executable's definition takes precedence over the shared
// library's), the call is wrapped so that it acquires what the posting thread released when
// posting, and releases what the posting thread acquires once a blocking call returns. Nothing
// else is ordered: a write the worker makes after posting a call still races with what that call
// reads, which is what the ThreadSanitizer run is for.
#if defined(__SANITIZE_THREAD__)

#include <QObject>
#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>
#include <stdexcept>

namespace {

using InvokeMethodImpl = bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*);

// A queued call as Qt sees it: it runs the program's call between an acquire and a release on a
// byte of its own. Not on the object's address: that is its reference count, an atomic whose
// operations would order the poster after the call whenever the call ran first.
class SyncedCall : public QtPrivate::QSlotObjectBase {
public:
    explicit SyncedCall(QtPrivate::QSlotObjectBase* call) : QSlotObjectBase(&Impl), m_call(call) {}

    void* Sync() { return &m_sync; }

private:
    static void Impl(int which, QSlotObjectBase* base, QObject* receiver, void** args, bool* ret) {
        auto* self = static_cast<SyncedCall*>(base);
        switch (which) {
        case Destroy:
            // Whichever thread drops the last reference, after the call and, for a blocking call,
            // after the caller's atomic drop of its reference (at the object's address, the
            // count's); Qt drops its own inside libQt6Core, unseen.
            __tsan_acquire(self->Sync());
            __tsan_acquire(base);
            self->m_call->destroyIfLastRef();
            delete self;
            break;
        case Call:
            __tsan_acquire(self->Sync());
            self->m_call->call(receiver, args);
            __tsan_release(self->Sync());
            break;
        case Compare:
            *ret = false;
            break;
        default:
            break;
        }
    }

    QtPrivate::QSlotObjectBase* m_call;
    char m_sync = 0;
};

InvokeMethodImpl QtInvokeMethodImpl() {
    static const auto real = reinterpret_cast<InvokeMethodImpl>(
        dlsym(RTLD_NEXT, "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBase"
                         "EN2Qt14ConnectionTypeEPv"));
    if (real == nullptr)
        throw std::logic_error("QMetaObject::invokeMethodImpl not found in libQt6Core");
    return real;
}

} // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot,
                                   Qt::ConnectionType type, void* ret) {
    auto* call = new SyncedCall(slot);
    // Only a blocking call has run when Qt returns, and only then does the caller acquire: after a
    // queued one that would order the caller after a call that merely happened to run early, and
    // hide races. Nor may the caller keep a queued call alive, as its last reference would then
    // acquire the window's release in Destroy the same way.
    const bool blocking = type == Qt::BlockingQueuedConnection;
    if (blocking)
        call->ref(); // Qt drops the call before it wakes the caller
    __tsan_release(call->Sync());
    const bool invoked = QtInvokeMethodImpl()(object, call, type, ret);
    if (blocking) {
        __tsan_acquire(call->Sync());
        call->destroyIfLastRef();
    }
    return invoked;
}

#endif
