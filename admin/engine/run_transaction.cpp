/*
 * Builds the options and the refusals that frame a run. runMarked asks for the options when it
 * opens the transaction, calls notBegun if that did not begin, and runFailed for a later failure.
 */
#include "admin/engine/run_transaction.h"

#include "core/data/records/archived_waybills.h"
#include "core/data/records/waybill_headers.h"
#include "core/data/records/waybill_lines.h"
#include "platform/text/cp1251.h"

namespace admin::engine {

using namespace rt::literals;
namespace posting = core::posting;

rt::store::Transaction::Options runTransactionOptions(const LockAttempts& attempts) {
    // OOP and IDAUTO take part in the run's transaction but get no table lock.
    return {.locks = {&core::BN, &core::HN, &core::NData},
            .timeout = std::chrono::seconds(1),
            .lockRounds = attempts.rounds,
            .lockWaitSeconds = attempts.waitSeconds};
}

posting::Result notBegun(const rt::store::Transaction& tx) {
    // Both refusals are Busy and pass on the transaction's error; only the text tells a lock
    // failure from another one.
    if (tx.failure() == rt::store::Transaction::Failure::Lock)
        return posting::refusal(posting::Refusal::Busy, "Не могу захватить файл. Попробуйте позже."_cp, {},
                                posting::Icon::None, tx.error());
    return posting::refusal(posting::Refusal::Busy, "Не могу начать транзакцию. Попробуйте позже."_cp, {},
                            posting::Icon::None, tx.error());
}

posting::Result runFailed(std::string_view text) {
    return posting::refusal(posting::Refusal::Failed, text, {}, posting::Icon::Stop);
}

}  // namespace admin::engine
