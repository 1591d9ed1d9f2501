#pragma once
// The forms' side of a posting: the refusal's message shown, and the response the form
// closes with.

#include "platform/numeric/types.h"
#include "stock/engine/posting.h"

#include <optional>

namespace stock {

// Shows the refusal's message (nothing for done or unchanged); the response to close the
// form with (done: completed; unchanged or an ending refusal: cancelled), or nothing when
// the form stays open.
std::optional<rt::Long> conclude(const engine::Result& r);

// Runs a computation of the form's shown amounts; an amount too large for its field is told
// and false returned.
template <class F>
bool shownAmountsFit(F&& compute) {
    const engine::Result r = engine::guarded([&] {
        compute();
        return engine::done();
    });
    conclude(r);
    return r.done();
}

}  // namespace stock
