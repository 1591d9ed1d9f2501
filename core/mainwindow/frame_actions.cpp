/*
 * Holds one handler for the whole program and passes each action to it; a new handler replaces the
 * old.
 */
#include "core/mainwindow/frame_actions.h"

#include <utility>

namespace core {

namespace {
std::function<void(FrameAction)>& handler() {
    static std::function<void(FrameAction)> h;
    return h;
}
}  // namespace

void setFrameActionHandler(std::function<void(FrameAction)> h) { handler() = std::move(h); }

void runFrameAction(FrameAction action) {
    if (handler()) handler()(action);
}

}  // namespace core
