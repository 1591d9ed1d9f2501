#include "designer/propertybox/property_box_host.h"

#include <algorithm>

#include "designer/model/designer.h"
#include "platform/thread/scheduler.h"
#include "platform/window/window.h"

namespace designer::propertybox {

PropertyBoxHost::PropertyBoxHost(Designer& designer, rt::Window& window, const rt::Long& shown)
    : designer_(designer), window_(window), shown_(shown) {}

PropertyBoxHost::~PropertyBoxHost() {
    if (link_) ending_.push_back(link_);
    const auto allEnded = [this] { return std::ranges::all_of(ending_, [](const auto& l) { return l->ended; }); };
    if (allEnded()) return;
    // a box still open (the designer went another way than its close) closes while the report
    // it may be editing in a window of its own still stands; one that does not is ended
    for (const auto& l : ending_) {
        l->closeAsked = true;
        if (l->boxWindow != 0) rt::post(rt::Event{rt::Ev::CloseWindow, 0, l->boxWindow, 0}, l->boxThread);
    }
    rt::waitUntil(allEnded, 200);
    for (const auto& l : ending_) {
        l->designer = nullptr;
        if (!l->ended) rt::cancel(l->boxThread);
    }
}

// A box switched off that has not ended yet counts no more: switched on again, a new one starts.
bool PropertyBoxHost::running() const { return link_ && !link_->ended && !link_->closeAsked; }

void PropertyBoxHost::show() {
    if (shown_ == 0 || running()) return;
    if (link_) ending_.push_back(link_);
    std::erase_if(ending_, [](const auto& l) { return l->ended; });
    link_ = std::make_shared<BoxLink>();
    link_->designer = &designer_;
    link_->designerWindow = window_.id();
    link_->designerThread = window_.thread();
    told_.reset();
    thread_ = link_->boxThread = rt::start([link = link_] { PropertyBox(link); });
    if (thread_ == 0) link_->ended = true;
}

void PropertyBoxHost::toggled() {
    if (shown_ != 0) return show();
    if (!running()) return;
    link_->closeAsked = true;
    post(rt::Ev::CloseWindow);
}

void PropertyBoxHost::follow() {
    if (!running()) return;
    const Shown now = shownOf(designer_.report(), designer_.currentFrame());
    const std::vector<int> events = selectionEvents(told_, now);
    for (int e : events) post(e);
    told_ = now;
    // the cursor back where it was, unless a frame's contents just put it
    if (events.empty()) post(rt::Ev::GainFocus);
}

bool PropertyBoxHost::closeDown() {
    if (!running()) return false;
    if (!link_->closeDownAsked) {
        link_->closeDownAsked = true;
        post(rt::Ev::CloseDown);
    }
    return true;
}

void PropertyBoxHost::event(const rt::WindowEvent& e, const std::function<void()>& redraw,
                            const std::function<void(int)>& key) {
    switch (e.event) {
    case BoxEvent::Redraw:
        // what the box wrote is what it shows
        if (running()) told_ = shownOf(designer_.report(), designer_.currentFrame());
        redraw();
        break;
    case BoxEvent::ForwardKey:
        if (link_) key(link_->forwardedKey);
        break;
    case rt::Ev::Moved: case rt::Ev::Sized:
        if (running()) post(rt::Ev::GainFocus);
        break;
    case rt::Ev::LoseFocus:
        // the designer stays the active window unless its box has the keyboard (the box
        // tells of its own loss the same way)
        if (window_.takesInput() &&
            designerTakesFocusBack(running(), running() && rt::activeWindowId() == link_->boxWindow))
            window_.activate();
        break;
    default: break;
    }
}

void PropertyBoxHost::post(int event) {
    // before its window stands the box reads the link's requests when it opens
    if (link_->boxWindow != 0) rt::post(rt::Event{event, 0, link_->boxWindow, 0}, link_->boxThread);
}

}  // namespace designer::propertybox
