#pragma once
// Per-program-thread storage.
//
// Program threads are not OS threads: the scheduler switches them on one OS thread, so
// thread_local cannot hold their state. Each program thread owns a ThreadContext; the
// scheduler makes it current on every switch. perThread<T>() gives the current thread's own
// value-initialised T, created on first use and destroyed with the context.

#include <cstddef>
#include <memory>
#include <vector>

namespace rt {

class ThreadContext {
public:
    ThreadContext() = default;
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;
    ~ThreadContext();

    // The context of the program thread that runs now (the main thread's before any switch).
    static ThreadContext& current();
    // The main program thread's context, current while no other has been made current.
    static ThreadContext& mainThread();
    // Makes ctx current; returns the previous one. Only the scheduler calls this.
    static ThreadContext* makeCurrent(ThreadContext* ctx);

    template <class T>
    T& slot();

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    static std::size_t nextSlotId();
    template <class T>
    static std::size_t slotId() {
        static const std::size_t id = nextSlotId();
        return id;
    }
    std::vector<Slot> slots_;
};

template <class T>
T& ThreadContext::slot() {
    const std::size_t id = slotId<T>();
    if (id >= slots_.size()) slots_.resize(id + 1);
    Slot& s = slots_[id];
    if (!s.object) {
        s.object = new T{};
        s.destroy = [](void* p) { delete static_cast<T*>(p); };
    }
    return *static_cast<T*>(s.object);
}

template <class T>
T& perThread() {
    return ThreadContext::current().template slot<T>();
}

}  // namespace rt
