#pragma once
// What a cash posting gives back: the engines' result (core/posting_result.h), its refusals
// told with the exclamation icon unless the posting says otherwise.
//
//   const cash::Result r = cash::postCashOperation(op);
//   if (!r.done()) core::posting::tell(r);

#include "core/posting_result.h"
#include "platform/text/cp1251.h"

#include <string_view>

namespace cash {

using core::posting::done;
using core::posting::Refusal;
using core::posting::Result;

inline Result refused(Refusal why, std::string_view text, std::string_view caption = {}, int error = 0) {
    return core::posting::refusal(why, text, caption, core::posting::Icon::Exclamation, error);
}

// The operation is posted already: it can be neither posted again nor changed.
inline Result alreadyPosted() {
    using namespace rt::literals;
    return refused(Refusal::AlreadyPosted, "Указанная кассовая операция уже проведена."_cp, "Ошибка."_cp);
}

}  // namespace cash
