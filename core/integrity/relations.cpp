/*
 * Defines the child links, each tying a child file to the field that holds the parent's
 * identifier, the key to read by, the child's name in messages and the routine that saves the
 * child's own key. The include of relations.h is needed for more than types: a const object at
 * namespace scope is visible to other files only if declared extern first.
 */
#include "core/integrity/relations.h"

#include "core/integrity/saved_keys.h"

namespace core::integrity {

// The type's own identifier is a number but goods keep it as text, so type 12 is looked up as
// "12".
const Link<Goods, rt::String<20>> goodsOfType{STV, &Goods::ID_TTV, "BY_TTV", "STV", SaveKey_STV};
const Link<DisposalPriority, rt::Long> prioritiesOfGoods{ACC, &DisposalPriority::ID, "BY_ACC", "Acc", SaveKey_ACC};
const Link<WaybillLine, rt::Long> linesOfGoods{NData, &WaybillLine::ID_Tov, "BY_TOV", "NData", SaveKey_NData};
const Link<Reservation, rt::Long> reservationsOfGoods{RES, &Reservation::ID_STV, "BY_STV", "RES", SaveKey_RES};
const Link<GoodsIdRow, rt::String<20>> rowsOfGoods{TempT, &GoodsIdRow::ID, "BY_ID", "TempT", SaveKey_TempT};
const Link<SelectionLine, rt::Long> linesOfSelection{SEL, &SelectionLine::ID_HS, "BY_HS", "Sel", SaveKey_SEL};
const Link<SelectionLine, rt::Long> selectionLinesOfGoods{SEL, &SelectionLine::ID, "BY_ID", "Sel", SaveKey_SEL};
const Link<WaybillLine, rt::Long> linesOfWaybill{NData, &WaybillLine::ID_HN, "BY_HN", "NData", SaveKey_NData};
// A client can stand on either side of an operation, so covering its cash takes this link and the
// next one.
const Link<CashOperation, rt::Long> cashToClient{KAS, &CashOperation::ID_IN, "BY_IN", "KAS", SaveKey_KAS};
const Link<CashOperation, rt::Long> cashFromClient{KAS, &CashOperation::ID_OUT, "BY_OUT", "KAS", SaveKey_KAS};
const Link<Reservation, rt::Long> reservationsOfClient{RES, &Reservation::ID_CLI, "BY_CLI", "RES", SaveKey_RES};
const Link<WaybillHeader, rt::Long> waybillsFromClient{HN, &WaybillHeader::From, "BY_FROM", "HN", SaveKey_HN};
const Link<WaybillHeader, rt::Long> waybillsToClient{HN, &WaybillHeader::To_, "BY_TO_", "HN", SaveKey_HN};

}  // namespace core::integrity
