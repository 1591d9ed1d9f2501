#include "refbooks/clients/register_clients.h"

#include "core/framework/procedure.h"
#include "core/mainwindow/procedure_table.h"
#include "refbooks/clients/client_form.h"
#include "refbooks/clients/client_list.h"
#include "refbooks/clients/settlement_terms.h"

namespace refbooks {

void registerClients() {
    core::setNamedProcedure("Browse:CLI", [] { core::callProcedure<ClientList>(core::RequestCode()); });
    core::setNamedProcedure("Update:CLI", [] { core::callProcedure<ClientForm>(core::RequestCode()); });
    core::setNamedProcedure("Update:Cli:Dop:Many", [] { core::callProcedure<SettlementTerms>(core::RequestCode()); });
}

}  // namespace refbooks
