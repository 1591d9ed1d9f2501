/*
 * Moves an amount between two payment types of one client and logs the move, both inside one
 * transaction. The request is checked first, then the identifier is drawn, the log record added,
 * and the client read, changed and written. A return before the commit leaves the transaction
 * uncommitted, which takes back what was written so far. The kept buffers are released only after
 * the commit, so a refusal also gives the caller's CLI and OOP buffers back.
 */
#include "cash/engine/fiction.h"

#include "cash/engine/counters.h"
#include "core/data/file_use.h"
#include "core/data/new_id.h"
#include "core/data/records/clients.h"
#include "core/data/records/critical_operations.h"
#include "core/framework/kept_buffers.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_state.h"
#include "platform/numeric/decimal_error.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <chrono>

namespace cash {

using namespace rt::literals;
using core::CLI;
using core::OOP;

namespace {

// Reads the runtime's error text at once, so it has to be called right after the step that failed.
Result failed(std::string_view caption, int rc) {
    return refused(Refusal::Failed, rt::errorText(), std::string(caption), rc);
}
// A refusal the form stays open after, for the user to try again.
Result retry(Refusal why, std::string_view text, std::string_view caption, int rc = 0) {
    return core::posting::refusal(why, text, caption, core::posting::Icon::Question, rc);
}

}  // namespace

Result makeFiction(const Fiction& f) {
    // The pair starts are checked before anything else because they index both ChangeM and the
    // client's counters below.
    if (f.client == 0 || !isPairStart(f.debitNo) || !isPairStart(f.creditNo) || f.amount == rt::Decimal(0))
        return retry(Refusal::Invalid, "Операция задана не полностью."_cp, "Фиктивная операция"_cp);
    core::FileUse use{CLI, OOP};
    core::KeptBuffers kept{CLI, OOP};
    const rt::Long id = core::GetNewID(OOP);

    rt::store::Transaction tx({&CLI, &OOP}, {.locks = {}, .timeout = std::chrono::seconds(1)});
    if (!tx) return retry(Refusal::Busy, rt::errorText(), "Захват файлов"_cp, tx.error());

    OOP.clear();
    OOP->ID = id;
    OOP->Date = rt::today();
    OOP->Time = rt::clockTime();
    OOP->ID_CLI = f.client;
    OOP->Fiction = 1;
    OOP->Place = f.place;
    OOP->Man = f.man;
    try {
        // The same unsigned movement is logged on both sides: debit 5 and credit 9 with 50 put 50
        // into ChangeM[6] and ChangeM[9]. An amount too large for the field throws here, before
        // any write.
        OOP->ChangeM[static_cast<std::size_t>(f.debitNo + 1)] = f.amount;
        OOP->ChangeM[static_cast<std::size_t>(f.creditNo)] = f.amount;
    } catch (const rt::DecimalError&) {
        return retry(Refusal::Invalid, "Сумма не умещается в поле записи."_cp, "Фиктивная операция"_cp);
    }
    if (int rc = OOP.add()) return failed("Обновление файлов:OOP"_cp, rc);

    CLI.clear();
    CLI->ID = f.client;
    if (int rc = CLI.get("BY_ID")) return failed("Обновление файлов:CLI"_cp, rc);
    try {
        // The change is made on a copy, since an overflow in the second pair would leave the first
        // one already changed.
        core::Client client = *CLI;
        moveBetweenTypes(client, f.debitNo, f.creditNo, f.amount);
        *CLI = client;
    } catch (const rt::DecimalError&) {
        return retry(Refusal::Invalid, "Счетчик клиента переполнен."_cp, "Обновление файлов:CLI"_cp);
    }
    if (int rc = CLI.put()) return failed("Обновление файлов:CLI"_cp, rc);
    if (int rc = tx.commit()) return failed("Обновление файлов:CLI"_cp, rc);
    kept.release();
    return done();
}

}  // namespace cash
