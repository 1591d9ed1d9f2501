/*
 * Builds the refusals and the transaction options that the stock postings share. failedStep()
 * leaves the form open for another try, while updateFailure() ends it.
 */
#include "stock/engine/posting.h"

#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"

namespace stock::engine {

using namespace rt::literals;

std::string_view updateCaption() { return "Обновление данных"_cp; }

std::string_view overflowText() { return "Сумма не помещается в поле. Операция запрещена."_cp; }

Result failedStep(std::string_view text, std::string_view caption, Icon icon) {
    return refusal(std::string(text) + rt::errorText(), caption, icon);
}

// Without the error text the joining space is left at the end, and the loop trims it together with
// any spaces that end the text itself.
Result updateFailure(std::string_view text, bool withError) {
    std::string s = std::string("Ошибка обновления записи "_cp) + std::string(text) + " " +
                    (withError ? rt::errorText() : std::string());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return ending(s);
}

// The transaction has been begun and its locks tried by its constructor; this only turns its state
// into a result, so it must be called before the first read or write.
Result begin(const rt::store::Transaction& tx, Icon icon) {
    using Failure = rt::store::Transaction::Failure;
    if (tx) return done();
    if (tx.failure() == Failure::Lock) return refusal("Не могу захватить файлы"_cp, updateCaption(), icon);
    return refusal("Не могу начать транзакцию"_cp, updateCaption(), icon);
}

rt::store::Transaction::Options lineOptions(const std::vector<rt::FileBase*>& locks) {
    return {.locks = locks, .timeout = std::chrono::seconds(2), .lockRounds = 10, .lockWaitSeconds = 1};
}

}  // namespace stock::engine
