/*
 * Books an internal move into its receiving warehouse line by line, inside one transaction that
 * stays open between calls. start() takes the locks, rereads the header and positions NData before
 * the move's first line; step() is then called until it returns a result, and finish() commits
 * once the lines run out. The HN buffer carries the running balance from step to step, so no other
 * header may be loaded into it meanwhile.
 */
#include "stock/engine/move_acceptance_pass.h"

#include "core/data/records.h"
#include "core/start_settings.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"
#include "stock/engine/line_amount.h"

namespace stock::engine {

using namespace rt::literals;
using core::HN;
using core::NData;
using core::STV;

std::string_view acceptanceCaption() { return "Ошибка!"_cp; }

Result MoveAcceptancePass::start() {
    return guarded([&] {
        tx_ = std::make_unique<rt::store::Transaction>(
            std::vector<rt::FileBase*>{&HN, &STV, &NData},
            rt::store::Transaction::Options{.locks = {&NData, &STV, &HN}, .timeout = std::chrono::seconds(5)});
        if (!*tx_) {
            // The kind of failure is read before the reset destroys the transaction that knows it.
            const bool lock = tx_->failure() == rt::store::Transaction::Failure::Lock;
            tx_.reset();
            return refusal(lock ? std::string("Не могу захватить файлы!"_cp)
                                : std::string("Начало транзакции:"_cp) + rt::errorText());
        }
        // The header as stored, under the locks.
        if (HN.get("BY_ID") != 0) return stop(std::string("Line 18: ") + rt::errorText());
        // Accepted meanwhile (a move priced 0 has nothing open to tell it by).
        if (HN->Is_Pay != 0) return stop("Товар был принят получателем!"_cp);
        if (!isWarehouse(HN->To_)) return stop("Получатель перемещения не является складом."_cp);
        NData.clear();
        NData->ID_HN = HN->ID;
        NData.setOrderAt("BY_HN");
        lines_ = static_cast<long>(NData.records());
        steps_ = 0;
        return done();
    });
}

std::optional<Result> MoveAcceptancePass::step() {
    if (!tx_) return std::nullopt;
    const std::optional<Result> r = guarded([&]() -> Result {
        ++steps_;
        const int rc = NData.next();
        // A failed read and a record of another move both end the lines, and the balance then
        // decides. Lines of 30 and 20 bring HN:Current from 50 to 20 to 0 and the pass finishes;
        // starting from 60, 10 would remain and the pass is refused.
        if (rc != 0 || NData->ID_HN != HN->ID) {
            if (HN->Current.value().isZero()) return finish();
            const std::string pro = "Pro : " + std::to_string(steps_) + "  ";
            return stop(pro + (rc != 0 ? "Line 4: " : "Line 12: ") + rt::errorText());
        }
        // Only the buffer is lowered here; the header is written once, in finish().
        HN->Current = HN->Current.value() - lineAmount(NData->Kol.value(), NData->Price.value());
        NData->OST = 0;
        if (NData.put() != 0) return stop(std::string("Line 21: ") + rt::errorText());
        STV->ID = NData->ID_Tov;
        if (STV.get("BY_ID") != 0) return stop(std::string("Line 28: ") + rt::errorText());
        const std::size_t to = static_cast<std::size_t>(HN->To_);
        STV->Ost[to] = STV->Ost[to].value() + NData->Kol.value();
        if (STV.put() != 0) return stop(std::string("Line 34: ") + rt::errorText());
        return unchanged();  // more lines to come
    });
    // stop() has already reset tx_. This covers the overflow refusal made by guarded(), which
    // would otherwise leave the transaction and its locks open.
    if (r->refused()) tx_.reset();
    // Unchanged is the lambda's sign for a line taken with more to come.
    if (r->kind == Result::Kind::Unchanged) return std::nullopt;
    return r;
}

Result MoveAcceptancePass::finish() {
    HN->To_Man = core::Usr.view();
    HN->Is_Pay = 1;
    if (HN.put() != 0) return stop(std::string("Line 18: ") + rt::errorText());
    if (tx_->commit() != 0) return stop(std::string("Line 18: ") + rt::errorText());
    tx_.reset();
    return done();
}

Result MoveAcceptancePass::stop(std::string_view text) {
    Result r = refusal(std::string(text), acceptanceCaption());
    r.ends = true;
    tx_.reset();
    return r;
}

}  // namespace stock::engine
