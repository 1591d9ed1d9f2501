#pragma once
// A posting's result told in the window model: the runtime's stop box when the result has
// one, then the message box with the result's text, caption and icon.

#include "core/posting_result.h"
#include "platform/window/message_box.h"

namespace core::posting {

rt::Icon messageIcon(Icon icon);

// Shows what a refused result tells: its stop box (r.stop) and its message; a result with a
// stop box and no text shows the stop box alone.
void tell(const Result& r);

}  // namespace core::posting
