#include "platform/thread/per_thread.h"

namespace rt {

namespace {
ThreadContext& mainContext() {
    static ThreadContext ctx;
    return ctx;
}
ThreadContext* currentContext = nullptr;
}  // namespace

ThreadContext::~ThreadContext() {
    // Destroy in reverse order of slot ids so later services may use earlier ones.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        if (it->object) it->destroy(it->object);
}

ThreadContext& ThreadContext::current() {
    return currentContext ? *currentContext : mainContext();
}

ThreadContext& ThreadContext::mainThread() {
    return mainContext();
}

ThreadContext* ThreadContext::makeCurrent(ThreadContext* ctx) {
    ThreadContext* previous = &current();
    currentContext = ctx;
    return previous;
}

std::size_t ThreadContext::nextSlotId() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace rt
