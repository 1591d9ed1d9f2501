/*
 * Binds the names of three client procedures to lambdas that start the client list, the client
 * form and the settlement terms. RequestCode() is evaluated when a procedure is started, not when
 * it is registered here.
 */
#include "refbooks/clients/register_clients.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "refbooks/clients/client_form.h"
#include "refbooks/clients/client_list.h"
#include "refbooks/clients/settlement_terms.h"

namespace refbooks {

void registerClients() {
    core::setNamedProcedure(core::Proc::Browse_CLI, [] { core::callProcedure<ClientList>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Update_CLI, [] { core::callProcedure<ClientForm>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Update_Cli_Dop_Many, [] { core::callProcedure<SettlementTerms>(core::RequestCode()); });
}

}  // namespace refbooks
