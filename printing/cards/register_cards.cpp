/*
 * Binds four procedure names to callables, so that code holding just a name can print or make a
 * client or goods card; registerCards has to run before such a name is called.
 */
#include "printing/cards/register_cards.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "printing/cards/client_card_maker.h"
#include "printing/cards/client_card_report.h"
#include "printing/cards/goods_card_maker.h"
#include "printing/cards/goods_card_report.h"

namespace printing::cards {

void registerCards() {
    using namespace core::Proc;
    // The request code is read when the procedure is called, not here at registration.
    core::setNamedProcedure(Print_Cli_Card, [] { core::callProcedure<ClientCardReport>(core::RequestCode()); });
    core::setNamedProcedure(Make_Cli_Card, [] { makeClientCard(); });
    core::setNamedProcedure(Print_STV_Card, [] { core::callProcedure<GoodsCardReport>(core::RequestCode()); });
    core::setNamedProcedure(Make_STV_Card, [] { makeGoodsCard(); });
}

}  // namespace printing::cards
