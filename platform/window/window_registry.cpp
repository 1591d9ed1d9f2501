// The registry of open windows, the routing of a thread's events to its windows, answers of
// the face, and the waits of program threads.

#include "platform/thread/scheduler.h"
#include "platform/window/headless_face.h"
#include "platform/window/window_internal.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace rt {

namespace {

constexpr int kReplyEvent = -100;

struct Registry {
    std::vector<Window*> windows;  // open, in opening order
    int nextId = 1;
    int nextToken = 1;
    std::set<int> awaited;                 // tokens whose thread still waits
    std::map<int, detail::Reply> replies;  // by token
    std::array<bool, kMaxThreads + 1> parked{};
    unsigned long activity = 0;
    WindowFace* face = nullptr;
};

Registry& registry() {
    static Registry* const r = new Registry;
    return *r;
}

struct ParkedMark {
    explicit ParkedMark(int t) : thread(t) { registry().parked[static_cast<std::size_t>(t)] = true; }
    ~ParkedMark() {
        registry().parked[static_cast<std::size_t>(thread)] = false;
        ++registry().activity;
    }
    int thread;
};

}  // namespace

namespace detail {

int newWindowId() {
    return registry().nextId++;
}

void registerWindow(Window* w) {
    registry().windows.push_back(w);
    ++registry().activity;
}

void unregisterWindow(Window* w) {
    auto& v = registry().windows;
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
    ++registry().activity;
}

// Hands the current thread's queued events to its windows and its answer slots.
void routeEvents() {
    const int me = currentThread();
    while (auto e = takeEvent()) {
        if (e->event == kReplyEvent) continue;  // the answer itself is in the registry
        Window* target = e->a > 0 ? face::find(e->a) : topWindow(me);
        if (!target || target->thread() != me) continue;
        Event q = *e;
        q.a = e->a > 0 ? 1 : 0;  // 1: a user action reported by the face
        Window::Internal::queue(*target, q);
    }
}

// Parks the current thread until an event comes for it.
void windowWait() {
    ParkedMark mark(currentThread());
    waitForEvent();
}

ReplyTo newReply() {
    const ReplyTo to{currentThread(), registry().nextToken++};
    registry().awaited.insert(to.token);
    return to;
}

Reply waitReply(ReplyTo to) {
    auto& replies = registry().replies;
    // Also when the thread is cancelled meanwhile: the face takes its box away and a late
    // answer finds no slot.
    struct Forget {
        ReplyTo to;
        ~Forget() {
            Registry& r = registry();
            const bool answered = r.replies.erase(to.token) > 0;
            r.awaited.erase(to.token);
            if (!answered) windowFace().withdraw(to);
        }
    } forget{to};
    for (;;) {
        routeEvents();
        if (auto it = replies.find(to.token); it != replies.end()) return it->second;
        windowWait();
    }
}

InputBlock::InputBlock(int thread) {
    for (Window* w : registry().windows) {
        if (w->thread() != thread) continue;
        if (Window::Internal::blocked(*w)++ == 0) Window::Internal::notify(*w, Changed::Enabled);
        windows_.push_back(w);
    }
}

InputBlock::~InputBlock() {
    for (Window* w : windows_) {
        if (!face::find(w->id())) continue;  // closed meanwhile
        if (--Window::Internal::blocked(*w) == 0) Window::Internal::notify(*w, Changed::Enabled);
    }
}

unsigned long windowActivity() {
    return registry().activity;
}

int pendingReplies() {
    std::set<int> held = registry().awaited;
    for (const auto& [token, reply] : registry().replies) held.insert(token);
    return static_cast<int>(held.size());
}

int threadsParkedInWindows() {
    int n = 0;
    for (int t = 2; t <= kMaxThreads; ++t) n += registry().parked[static_cast<std::size_t>(t)] ? 1 : 0;
    return n;
}

}  // namespace detail

std::vector<Window*> openWindows() {
    return registry().windows;
}

Window* topWindow(int thread) {
    const auto& v = registry().windows;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->thread() == thread) return *it;
    return nullptr;
}

Window* frameWindow() {
    for (Window* w : registry().windows)
        if (w->kind() == WindowKind::Frame) return w;
    return nullptr;
}

std::vector<Window*> threadWindows(int except) {
    std::vector<Window*> out;
    for (int t = 1; t <= kMaxThreads; ++t)
        if (t != except)
            if (Window* w = topWindow(t)) out.push_back(w);
    return out;
}

std::string WindowFace::shownCaption(const Window& w) {
    if (w.kind() != WindowKind::Frame) return w.caption();
    const auto& v = registry().windows;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->kind() == WindowKind::Child && (*it)->maximized())
            // a child of the frame's own caption is not named twice
            return (*it)->caption() == w.caption() ? w.caption() : w.caption() + " - [" + (*it)->caption() + "]";
    return w.caption();
}

std::string shownCaption(const Window& frame) { return windowFace().shownCaption(frame); }

void setWindowFace(WindowFace* f) {
    registry().face = f;
}

WindowFace& windowFace() {
    static HeadlessFace* const fallback = new HeadlessFace;
    return registry().face ? *registry().face : *fallback;
}

void beep() {
    windowFace().beep();
}

namespace face {

Window* find(int windowId) {
    for (Window* w : registry().windows)
        if (w->id() == windowId) return w;
    return nullptr;
}

namespace {

void answer(ReplyTo to, detail::Reply reply) {
    if (!registry().awaited.count(to.token)) return;
    registry().replies[to.token] = std::move(reply);
    ++registry().activity;
    rt::post(Event{kReplyEvent, to.token}, to.thread);
}

}  // namespace

void reply(ReplyTo to, int value, std::string text) { answer(to, detail::Reply{value, std::move(text), {}}); }

void replyFont(ReplyTo to, std::optional<FontChoice> font) {
    answer(to, detail::Reply{font ? 1 : 0, {}, font.value_or(FontChoice{})});
}

void replyColour(ReplyTo to, std::optional<Colour> colour) {
    detail::Reply r{colour ? 1 : 0, {}, {}};
    r.font.colour = colour.value_or(0);
    answer(to, std::move(r));
}

}  // namespace face

}  // namespace rt
