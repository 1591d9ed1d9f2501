#pragma once
// The frame every stock posting runs in.
//
// A posting gives back a core::posting::Result (core/posting_result.h): done, unchanged, or
// refused with the message the form shows and whether the form then ends cancelled or stays
// open for another try. A posting runs in one rt::store::Transaction over its files with their
// table locks; whatever way it leaves, the transaction is committed or rolled back.
// An amount that does not fit the field it is stored in refuses the posting (rolled back,
// the form stays open) instead of ending the thread.

#include "core/posting_result.h"
#include "platform/numeric/decimal_error.h"
#include "platform/store/transaction.h"

#include <string>
#include <string_view>
#include <vector>

namespace stock::engine {

using core::posting::done;
using core::posting::ending;
using core::posting::Icon;
using core::posting::refusal;
using core::posting::Result;
using core::posting::unchanged;

// The caption of the transaction's own failures.
std::string_view updateCaption();
// The refusal of an amount too large for its field.
std::string_view overflowText();

// A read or write that failed: text followed by the runtime's error text; the form stays open.
Result failedStep(std::string_view text, std::string_view caption = {}, Icon icon = Icon::None);

// "Ошибка обновления записи " + text + " " + the runtime's error text, right-trimmed; the
// form ends cancelled.
Result updateFailure(std::string_view text, bool withError = true);

// Begins the transaction over `files` with table locks on `locks`: the refusals
// "Не могу начать транзакцию" and "Не могу захватить файлы" (caption "Обновление данных")
// when it cannot, else done.
Result begin(const rt::store::Transaction& tx, Icon icon = Icon::None);

// The transaction options of a line posting: 2 seconds, the locks in ten rounds.
rt::store::Transaction::Options lineOptions(const std::vector<rt::FileBase*>& locks);

// Runs a posting; an amount that does not fit its field refuses it (the transaction the
// posting holds rolls back as it unwinds).
template <class F>
Result guarded(F&& posting) {
    try {
        return posting();
    } catch (const rt::DecimalError& e) {
        if (e.kind() != rt::DecimalError::Kind::Overflow) throw;
        return refusal(overflowText());
    }
}

// Whether the value fits the field (rounded to its scale).
template <class Field>
bool fits(const rt::Decimal& value) {
    Field probe;
    return probe.tryAssign(value);
}

}  // namespace stock::engine
