#pragma once
// The steps an archive and a restore run share, inside the run's transaction.
//
// The payment type's counter pair: STP:No of the parameter record HN:Pay_Type.
//
// The log records, written into OOP: one goods record per goods item in ascending id (the quantities per warehouse
// and their sum), then one client record per client in ascending id (the counters, negated
// for a restore), each with the next OOP identifier of IDAUTO, today, the time, console -1
// and the operator text ("BACKUP", "RESTORE").

#include "admin/engine/run_totals.h"
#include "admin/engine/run_transaction.h"
#include "platform/numeric/types.h"

#include <functional>
#include <string>
#include <string_view>

namespace admin::engine {

// A step of a run: done, or failed with the runtime's error text followed by the label of
// the file in error (what the run's message shows).
struct RunStep {
    bool failed = false;
    std::string why;
};
RunStep failedOn(std::string_view fileLabel);

// The debit counter of the waybill's payment type (isPaymentPair), or a failed step telling
// that the type has no parameter record.
RunStep paymentPair(rt::Byte payType, rt::Long waybillNo, rt::Long& pair);

// The frame of both runs: the transaction of run_transaction.h; `file` read once in id order
// (BY_ID), the ids of the records `marked` takes noted; each moved by `move`; the log written
// by `log`; the commit (checked), then `file` packed. Done with doneText, or refused with the
// failing step's message, nothing changed.
struct RunPass {
    rt::FileBase& file;
    std::string_view label;
    std::function<bool()> marked;
    std::function<rt::Long()> id;
    std::function<RunStep(rt::Long)> move;
    std::function<RunStep()> log;
    std::string_view doneText;
};
core::posting::Result runMarked(const RunPass& pass, const RunHooks& hooks);

RunStep writeRunLog(const GoodsTotals& goods, const ClientTotals& clients, bool negateClients, std::string_view man);

}  // namespace admin::engine
