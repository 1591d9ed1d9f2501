/*
 * Posts one cash operation: the client's counters take its amount and the operation is marked as
 * posted, in one transaction over KAS and CLI. The operation is read again inside the transaction,
 * and that stored version decides the amount, the client and the payment type. The payment type
 * gives the counter pair, which is checked before the counters are changed. Progress texts go out
 * between the steps. A return before the commit undoes the writes and leaves the kept buffers to
 * be restored.
 */
#include "cash/engine/posting.h"

#include "cash/engine/counters.h"
#include "core/framework/kept_buffers.h"
#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records/clients.h"
#include "core/data/records/parameters.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/numeric/decimal_error.h"
#include "platform/store/transaction.h"
#include "platform/text/cp1251.h"

#include <chrono>
#include <string>

namespace cash {

using namespace rt::literals;
using core::CLI;
using core::KAS;
using core::STP;

namespace {

constexpr std::string_view kCancelled = " Операция отменена."_cp;
constexpr std::string_view kFilesCaption = "Ошибка работы с файлами."_cp;

Result PostingFailed(Refusal why, const std::string& text, int rc = 0) {
    return refused(why, text + std::string(kCancelled), std::string(kFilesCaption), rc);
}
// The runtime's error text is read here, so the call has to follow the failing step directly.
Result fileFailed(const std::string& file, int rc) {
    return PostingFailed(Refusal::Failed, rt::errorText() + " " + file, rc);
}

}  // namespace

Result postCashOperation(const core::CashOperation& given, const Progress& progress) {
    const core::CashOperation op = given;  // the caller may pass the KAS buffer itself
    auto say = [&](std::string_view text) {
        // The progress callback may be empty, in which case the texts are dropped.
        if (progress) progress(text);
    };
    // An early answer from the caller's copy, before any file is opened. It does not replace the
    // check on the stored record below.
    if (op.Prov == 1) return alreadyPosted();

    core::FileUse use{KAS, CLI, STP};
    core::KeptBuffers kept{KAS, CLI, STP};
    say("Захват файлов..."_cp);
    say("Начало транзакции..."_cp);
    rt::store::Transaction tx({&KAS, &CLI}, {.locks = {&KAS, &CLI},
                                              .timeout = std::chrono::seconds(1),
                                              .lockRounds = 10,
                                              .lockWaitSeconds = 1});
    if (!tx) {
        // Only a lock held elsewhere is told as busy; other errors at the start count as failures
        // of the file.
        if (tx.error() == rt::err::FileLocked)
            return refused(Refusal::Busy, "Не могу захватить файлы. Операция отменена."_cp, "Захват файлов."_cp,
                           tx.error());
        return fileFailed(core::Kas_File, tx.error());
    }

    say("Обновление баланса..."_cp);
    KAS.clear();
    KAS->ID = op.ID;
    if (int rc = KAS.get("BY_ID")) return fileFailed(core::Kas_File, rc);
    // Another station may have posted the operation since the caller read it; without this check
    // the amount would be counted twice.
    if (KAS->Prov == 1) return alreadyPosted();
    const rt::Decimal many = KAS->Many;
    CLI.clear();
    // An amount above 0 is posted to the client in ID_OUT, any other to the one in ID_IN. With
    // 1000, ID_IN 1 and ID_OUT 200, client 200 is changed.
    CLI->ID = many > rt::Decimal(0) ? KAS->ID_OUT : KAS->ID_IN;
    if (int rc = CLI.get("BY_ID")) return fileFailed(core::Cli_file, rc);
    STP.clear();
    STP->ID = KAS->CHECK;
    if (int rc = STP.get("BY_ID")) return fileFailed(core::STP_File, rc);
    const long n = STP->No;
    // The number comes from a stored record and is used as an index into the counters, so it is
    // checked first.
    if (!isPairStart(n))
        return PostingFailed(Refusal::Invalid, std::string("Тип оплаты ссылается на несуществующие счетчики клиента."_cp));
    try {
        // An overflow can come after some counters have changed, so the work is done on a copy and
        // the CLI buffer is set only when all of it fits.
        core::Client client = *CLI;
        postToCounters(client, many, n);
        *CLI = client;
    } catch (const rt::DecimalError&) {
        return PostingFailed(Refusal::Invalid, std::string("Счетчик клиента переполнен."_cp));
    }
    if (int rc = CLI.put()) return fileFailed(core::Cli_file, rc);

    say("Фиксация операции..."_cp);
    // KAS still stands on the operation read above, so the put changes that record, and only its
    // mark differs.
    KAS->Prov = 1;
    if (int rc = KAS.put()) return fileFailed(core::Kas_File, rc);

    say("Возврат..."_cp);
    if (int rc = tx.commit()) return fileFailed(core::Kas_File, rc);
    // From here the buffers keep the posted operation and the changed client.
    kept.release();
    return done();
}

}  // namespace cash
