#pragma once
// Presenting a waybill for payment: its total goes to the party's settlement counters and the
// header is marked presented (HN:Is_Pay 1), in one transaction over HN and CLI (5-second
// start). The header is read again inside it: a waybill gone or presented meanwhile (by
// another station) is refused, and the total posted is the stored one. The header written
// is the form's `edited` one with the stored HN:Total, HN:Current and HN:UseNal (the line
// forms and the repricing keep those), HN:Is_Pay 1 and the operator as its man.
//
// A sale (party HN:To_, the buyer) is posted to the credit side: [4] and [2] += total, [2]
// netted with [1], and refused when [2] is above its limit with the ban flag set; then
// [n+1] += total for the payment type's pair n = STP:No, netted, refused alike. A receipt
// (party HN:From, the supplier) to the debit side: [3] and [1], netted with [2]; [n], netted
// with [n+1]; no limit is tested.
//
// The HN buffer is left as the caller had it; `written` gets the header as stored (on
// success only). A failure rolls everything back and is refused with its text, the form
// staying open; a refusal by a limit ends the form cancelled.

#include "core/data/records.h"
#include "stock/engine/posting.h"

#include <string_view>

namespace stock::engine {

// The refusal of a waybill presented already (by another station meanwhile).
Result alreadyPresented();

Result presentSale(const core::WaybillHeader& edited, std::string_view operatorName,
                          core::WaybillHeader& written);
Result presentReceipt(const core::WaybillHeader& edited, std::string_view operatorName,
                             core::WaybillHeader& written);

}  // namespace stock::engine
