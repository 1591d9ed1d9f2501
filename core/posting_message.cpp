/*
 * Shows a posting's result to the user, translating the engine's icon to the window model's.
 */
#include "core/posting_message.h"

namespace core::posting {

rt::Icon messageIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return rt::Icon::None;
    case Icon::Exclamation: return rt::Icon::Exclamation;
    case Icon::Question: return rt::Icon::Question;
    case Icon::Stop: return rt::Icon::Stop;
    case Icon::Information: return rt::Icon::Information;
    }
    return rt::Icon::None;
}

void tell(const Result& r) {
    if (!r.stop.empty()) rt::stop(r.stop);
    // Skipped only for a stop box without text; a result with neither still gets a message box.
    if (!r.text.empty() || r.stop.empty()) rt::message(r.text, r.caption, messageIcon(r.icon));
}

}  // namespace core::posting
