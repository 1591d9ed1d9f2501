#pragma once
// The child links of the integrity rules: which child field holds which parent's identifier,
// through which key it is read, and how the messages name the child. Internal to the
// integrity routines.

#include "core/data/records.h"
#include "core/integrity/child_links.h"

namespace core::integrity {

extern const Link<Goods, rt::String<20>> goodsOfType;               // STV:ID_TTV
extern const Link<DisposalPriority, rt::Long> prioritiesOfGoods;    // ACC:ID
extern const Link<WaybillLine, rt::Long> linesOfGoods;              // ND:ID_Tov
extern const Link<Reservation, rt::Long> reservationsOfGoods;       // RES:ID_STV
extern const Link<GoodsIdRow, rt::String<20>> rowsOfGoods;          // TT:ID
extern const Link<SelectionLine, rt::Long> linesOfSelection;        // SEL:ID_HS
extern const Link<SelectionLine, rt::Long> selectionLinesOfGoods;   // SEL:ID
extern const Link<WaybillLine, rt::Long> linesOfWaybill;            // ND:ID_HN
extern const Link<CashOperation, rt::Long> cashToClient;            // KAS:ID_IN
extern const Link<CashOperation, rt::Long> cashFromClient;          // KAS:ID_OUT
extern const Link<Reservation, rt::Long> reservationsOfClient;      // RES:ID_CLI
extern const Link<WaybillHeader, rt::Long> waybillsFromClient;      // HN:From
extern const Link<WaybillHeader, rt::Long> waybillsToClient;        // HN:To_

}  // namespace core::integrity
