/*
 * Connects the procedure names of the core with the functions that start the report sources, so
 * that code holding just a name can start one through the procedure table. It has to run before
 * such a call is made.
 */
#include "reportsources/register_reportsources.h"

#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "reportsources/managers/report_manager.h"
#include "reportsources/sources/cash_documents_source.h"
#include "reportsources/sources/cash_operations_source.h"
#include "reportsources/sources/client_book_source.h"
#include "reportsources/sources/client_card_source.h"
#include "reportsources/sources/goods_card_source.h"
#include "reportsources/sources/goods_book_source.h"
#include "reportsources/sources/goods_movements_source.h"
#include "reportsources/sources/waybill_documents_source.h"
#include "reportsources/sources/waybill_picker.h"
#include "reportsources/sources/waybill_list_source.h"

namespace reportsources {

void registerReportSources() {
    core::setNamedProcedure(core::Proc::TVK_PrintNakl, [] { TVK_PrintNakl(); });
    core::setNamedProcedure(core::Proc::TVK_Nakl, [] { TVK_Nakl(); });
    core::setNamedProcedure(core::Proc::TVK_PrintKas, [] { TVK_PrintKas(); });
    core::setNamedProcedure(core::Proc::TVK_Kassa, [] { TVK_Kassa(); });
    core::setNamedProcedure(core::Proc::TVK_PriceList, [] { TVK_PriceList(); });
    core::setNamedProcedure(core::Proc::TVK_CheckND, [] { TVK_CheckND(); });
    core::setNamedProcedure(core::Proc::TVK_Cli, [] { TVK_Cli(); });
    // The card sources are started by name twice over: once from outside, and again by the card
    // window they open, for each print.
    core::setNamedProcedure(core::Proc::TVK_Cli_Make, [] { TVK_Cli_Make(); });
    core::setNamedProcedure(core::Proc::TVK_STV_Make, [] { TVK_STV_Make(); });
    core::setNamedProcedure(core::Proc::TVK_Manager, [] { TVK_Manager(); });
    core::setNamedProcedure(core::Proc::TVK_Manager_Nakl, [] { TVK_Manager_Nakl(); });
    core::setNamedProcedure(core::Proc::TVK_Manager_Kas, [] { TVK_Manager_Kas(); });
    // A picker rather than a report. Its cash counterpart Select_Kas, which the cash documents
    // source calls by name, is not registered here.
    core::setNamedProcedure(core::Proc::Select_Nakl, [] { Select_Nakl(); });
}

}  // namespace reportsources
