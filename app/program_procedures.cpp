/*
 * Hands control to the registration function of each included subsystem in turn, and keeps no
 * state or result of its own. A new subsystem needs both its header and its call here before its
 * procedures can be started by name.
 */
#include "app/program_procedures.h"

#include "admin/register_admin.h"
#include "cash/register_cash.h"
#include "designer/register_designer.h"
#include "printing/cards/register_cards.h"
#include "printing/documents/register_documents.h"
#include "printing/reports/register_reports.h"
#include "refbooks/register_refbooks.h"
#include "reportsources/register_reportsources.h"
#include "stock/register_stock.h"

namespace app {

void registerProgramProcedures() {
    refbooks::registerRefbooks();
    stock::registerStock();
    cash::registerCash();
    printing::registerDocuments();
    printing::reports::registerReports();
    printing::cards::registerCards();
    reportsources::registerReportSources();
    designer::registerDesigner();
    admin::registerAdmin();
}

}  // namespace app
