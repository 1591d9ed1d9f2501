/*
 * Runs the common frame of a pass: reads the file and notes the marked ids, moves each record,
 * writes the log, then commits. The callbacks in RunPass supply what differs between runs, while
 * paymentPair and writeRunLog are steps they can share. Failure travels as a RunStep whose text
 * runMarked turns into a refusal. Log records are built in the one global OOP buffer, so each is
 * started, filled and added before the next.
 */
#include "admin/engine/run_steps.h"

#include "core/data/file_names.h"
#include "core/data/file_use.h"
#include "core/data/records.h"
#include "core/data/new_id.h"
#include "core/data/records/critical_operations.h"
#include "core/data/records/parameters.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"

#include <vector>

namespace admin::engine {

using namespace rt::literals;
using core::OOP;

RunStep failedOn(std::string_view fileLabel) { return {true, rt::errorText() + std::string(fileLabel)}; }

core::posting::Result runMarked(const RunPass& pass, const RunHooks& hooks) {
    core::FileUse use{core::HN, core::NData, core::BN, core::OOP, core::IDAUTO, core::STP};
    // STP is in use but not in the transaction, since paymentPair only reads it. tx is declared
    // after `use`, so it is destroyed first, on an early return too.
    rt::store::Transaction tx({&core::HN, &core::NData, &core::BN, &core::OOP, &core::IDAUTO},
                              runTransactionOptions(hooks.locks));
    if (!tx) return notBegun(tx);

    const rt::Long total = pass.file.records();
    rt::Long read = 0;
    // Ids are collected first and moved after the read: a move may erase records of the same file
    // and reposition it, which would disturb the sequential pass.
    std::vector<rt::Long> marked;
    pass.file.clear();
    pass.file.setOrder("BY_ID");
    for (;;) {
        const int rc = pass.file.next();
        if (rc == rt::err::RecordNotAvailable) break;
        if (rc != 0) return runFailed(failedOn(pass.label).why);
        if (hooks.progress) hooks.progress(++read, total);
        if (pass.marked()) marked.push_back(pass.id());
    }
    for (rt::Long id : marked)
        if (RunStep s = pass.move(id); s.failed) return runFailed(s.why);
    if (RunStep s = pass.log(); s.failed) return runFailed(s.why);

    if (hooks.saving) hooks.saving();
    if (tx.commit() != 0) return runFailed(rt::errorText());
    pass.file.pack();  // the space of the moved records; the run stands without it
    core::posting::Result r = core::posting::done();
    r.text = pass.doneText;
    return r;
}

RunStep paymentPair(rt::Byte payType, rt::Long waybillNo, rt::Long& pair) {
    core::STP.clear();
    core::STP->ID = payType;
    // Type 0 is refused without a lookup, and a record whose No is, say, 6 counts as not found
    // too; `pair` is written only on success.
    if (payType == 0 || core::STP.get("BY_ID") != 0 || !isPaymentPair(core::STP->No))
        return {true, std::string("Тип оплаты накладной № "_cp) + std::to_string(waybillNo) +
                          std::string(" не найден в параметрах программы."_cp)};
    pair = core::STP->No;
    return {};
}

namespace {

// A cleared record with the next identifier and the run's common fields.
RunStep startRecord(std::string_view man) {
    // Clearing keeps the goods fields of an earlier record out of a client record.
    OOP.clear();
    rt::Long id = 0;
    if (core::nextCounterValue(core::counterName(core::OOP_file), id) != 0) return failedOn("IDAUTO");
    OOP->ID = id;
    OOP->Date = rt::today();
    OOP->Time = rt::clockTime();
    OOP->Place = -1;
    OOP->Man = man;
    return {};
}

RunStep addRecord() {
    return OOP.add() == 0 ? RunStep{} : failedOn("OOP");
}

// A value that does not fit its log field fails the run.
template <class F>
bool put(F& field, const rt::Decimal& v) {
    if (field.tryAssign(v)) return true;
    // failedOn reads the runtime's error text, so the error has to be set here before the caller
    // asks for it.
    rt::setError(rt::err::BadDataFile, std::string("Значение не помещается в поле записи журнала "_cp));
    return false;
}

}  // namespace

RunStep writeRunLog(const GoodsTotals& goods, const ClientTotals& clients, bool negateClients, std::string_view man) {
    for (const auto& [id, kol] : goods) {
        if (RunStep s = startRecord(man); s.failed) return s;
        OOP->ID_STV = id;
        rt::Decimal sum(0);
        for (std::size_t w = 0; w < kol.size(); ++w) {
            // Log fields count from 1: quantities of 5 in warehouse 1 and -2 in warehouse 3 go to
            // ChangeT[1] and ChangeT[3], and their sum 3 to ChangeT[9].
            if (!put(OOP->ChangeT[w + 1], kol[w])) return failedOn("OOP");
            sum = sum + kol[w];
        }
        if (!put(OOP->ChangeT[9], sum)) return failedOn("OOP");
        if (RunStep s = addRecord(); s.failed) return s;
    }
    for (const auto& [id, sal] : clients) {
        if (RunStep s = startRecord(man); s.failed) return s;
        OOP->ID_CLI = id;
        for (std::size_t k = 0; k < sal.size(); ++k)
            if (!put(OOP->ChangeM[k + 1], negateClients ? -sal[k] : sal[k])) return failedOn("OOP");
        if (RunStep s = addRecord(); s.failed) return s;
    }
    return {};
}

}  // namespace admin::engine
