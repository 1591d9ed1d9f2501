#pragma once
// What a posting gives back, and the frame every posting runs in.
//
// A posting is done, changed nothing, or was refused with the message the form shows (its
// text, caption and icon) and whether the form then ends cancelled or stays open for
// another try. A posting runs in one rt::store::Transaction over its files with their
// table locks; whatever way it leaves, the transaction is committed or rolled back.
// An amount that does not fit the field it is stored in refuses the posting (rolled back,
// the form stays open) instead of ending the thread.

#include "platform/numeric/decimal_error.h"
#include "platform/store/transaction.h"

#include <string>
#include <string_view>
#include <vector>

namespace stock::engine {

struct Result {
    enum class Kind { Done, Unchanged, Refused };
    Kind kind = Kind::Done;
    std::string text{};     // the refusal's message
    std::string caption{};  // its caption; empty for none
    bool stopIcon = false;
    bool ends = false;  // the form ends cancelled after the message

    bool done() const { return kind == Kind::Done; }
    bool refused() const { return kind == Kind::Refused; }
};

inline Result done() { return {}; }
inline Result unchanged() { return {.kind = Result::Kind::Unchanged}; }
// A refusal after which the form stays open.
inline Result refusal(std::string_view text, std::string_view caption = {}, bool stopIcon = false) {
    return {.kind = Result::Kind::Refused, .text = std::string(text), .caption = std::string(caption), .stopIcon = stopIcon};
}
// A refusal that ends the form cancelled.
inline Result ending(std::string_view text) {
    Result r = refusal(text);
    r.ends = true;
    return r;
}

// The caption of the transaction's own failures.
std::string_view updateCaption();
// The refusal of an amount too large for its field.
std::string_view overflowText();

// "Ошибка обновления записи " + text + " " + the runtime's error text, right-trimmed; the
// form ends cancelled.
Result updateFailure(std::string_view text, bool withError = true);

// Begins the transaction over `files` with table locks on `locks`: the refusals
// "Не могу начать транзакцию" and "Не могу захватить файлы" (caption "Обновление данных")
// when it cannot, else done.
Result begin(const rt::store::Transaction& tx, bool stopIcon = false);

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
