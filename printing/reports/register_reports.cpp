/*
 * Binds report procedure names to lambdas that run the matching report class through
 * core::callProcedure. Registering starts no report; a lambda does its work when its name is
 * called. Some classes serve several names and are told apart by an extra constructor argument, so
 * a new variant needs a new argument value rather than a new class.
 */
#include "printing/reports/register_reports.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "printing/reports/cash_report_window.h"
#include "printing/reports/goods_turnover_report.h"
#include "printing/reports/pay_type_choice.h"
#include "printing/reports/price_list_report.h"
#include "printing/reports/sales_profit_report.h"
#include "printing/reports/stock_report.h"
#include "printing/reports/waybill_register_report.h"

namespace printing::reports {

void registerReports() {
    using namespace core::Proc;
    // RequestCode() is evaluated inside the lambda, so the report gets the code current at the
    // call and not the one at registration.
    core::setNamedProcedure(Print_PriceList, [] { core::callProcedure<PriceListReport>(core::RequestCode()); });
    // Check_Out and Check_In share one class; the Flow argument picks sales or receipts.
    core::setNamedProcedure(Check_Out, [] { core::callProcedure<GoodsTurnoverReport>(core::RequestCode(), Flow::Sales); });
    core::setNamedProcedure(Check_In, [] { core::callProcedure<GoodsTurnoverReport>(core::RequestCode(), Flow::Receipts); });
    core::setNamedProcedure(Select_Type_Price, [] { core::callProcedure<PayTypeChoice>(core::RequestCode()); });
    core::setNamedProcedure(Reestr_Out, [] { core::callProcedure<WaybillRegisterReport>(core::RequestCode(), WaybillRegisterReport::Kind::Sales); });
    core::setNamedProcedure(Reestr_In, [] { core::callProcedure<WaybillRegisterReport>(core::RequestCode(), WaybillRegisterReport::Kind::Receipts); });
    core::setNamedProcedure(Check_Kassa_Day, [] { core::callProcedure<CashReportWindow>(core::RequestCode()); });
    // Third use of WaybillRegisterReport, after the Sales and Receipts kinds above.
    core::setNamedProcedure(Check_MN, [] {
        core::callProcedure<WaybillRegisterReport>(core::RequestCode(), WaybillRegisterReport::Kind::ByManager);
    });
    core::setNamedProcedure(Check_Prib, [] { core::callProcedure<SalesProfitReport>(core::RequestCode()); });
    core::setNamedProcedure(Print_Ost, [] { core::callProcedure<StockReport>(core::RequestCode()); });
}

}  // namespace printing::reports
