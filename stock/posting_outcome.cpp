#include "stock/posting_outcome.h"

#include "core/framework/procedure_codes.h"
#include "platform/window/message_box.h"

namespace stock {

std::optional<rt::Long> conclude(const engine::Result& r) {
    switch (r.kind) {
    case engine::Result::Kind::Done: return core::Response::Completed;
    case engine::Result::Kind::Unchanged: return core::Response::Cancelled;
    case engine::Result::Kind::Refused: break;
    }
    rt::message(r.text, r.caption, r.icon);
    if (r.ends) return core::Response::Cancelled;
    return std::nullopt;
}

}  // namespace stock
