/*
 * Maps a posting's result to a form's response; only a refusal gets past the switch.
 */
#include "stock/posting_outcome.h"

#include "core/framework/procedure_codes.h"
#include "core/posting_message.h"

namespace stock {

std::optional<rt::Long> conclude(const engine::Result& r) {
    switch (r.kind) {
    case engine::Result::Kind::Done: return core::Response::Completed;
    case engine::Result::Kind::Unchanged: return core::Response::Cancelled;
    case engine::Result::Kind::Refused: break;
    }
    // Told before ends is looked at, so the operator sees the reason even when the form then
    // closes.
    core::posting::tell(r);
    if (r.ends) return core::Response::Cancelled;
    return std::nullopt;
}

}  // namespace stock
