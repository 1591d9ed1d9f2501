#pragma once
// The sales and receipts registers: which waybills of the period are listed, their partner
// and warehouse, and the waybill's amount (its own total or its lines at a price column).

#include "core/data/records/goods.h"
#include "core/data/records/waybill_headers.h"
#include "core/data/records/waybill_lines.h"
#include "platform/numeric/decimal.h"
#include "printing/reports/goods_turnover.h"

#include <functional>
#include <optional>
#include <string>

namespace printing::reports {

struct RegisterOptions {
    Flow flow = Flow::Sales;
    rt::Long partner = 0;  // 0: every partner
    int warehouseEntry = 1; // 1 all, k+1 warehouse k
    int paid = 0;           // 0 all, 1 Is_Pay = 1, 2 Is_Pay other than 1
    rt::Long payKind = 0;   // 0 all, else HN:Pay_Type
    bool byManager = false; // only the sales of `manager` (HN:Visa_Man, trailing blanks aside)
    std::string manager = {};
};

// The client side and the firm's side of the waybill.
rt::Long partnerOf(const core::WaybillHeader& h, Flow flow);
rt::Long warehouseOf(const core::WaybillHeader& h, Flow flow);

bool registerListed(const core::WaybillHeader& h, const RegisterOptions& o);

// The amount of a waybill at price column p (1: HN:Total; 2..9 the goods prices Price_R ..
// Price__4 of each line). goodsOf reads a line's goods item (nullopt: it cannot be read,
// and the amount is nullopt too).
std::optional<rt::Decimal> waybillAmount(const core::WaybillHeader& h, int p,
                                         const std::vector<core::WaybillLine>& lines,
                                         const std::function<std::optional<core::Goods>(rt::Long)>& goodsOf);

}  // namespace printing::reports
