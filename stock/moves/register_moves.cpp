#include "stock/moves/register_moves.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "stock/moves/move_acceptance.h"
#include "stock/moves/move_header_form.h"
#include "stock/moves/move_line_form.h"
#include "stock/moves/moves_list.h"

namespace stock {

void registerMoves() {
    core::setNamedProcedure("Move:STV", [] { core::callProcedure<MovesList>(core::RequestCode()); });
    core::setNamedProcedure("Update:Move:STV", [] { Update_Move_STV(); });
    core::setNamedProcedure("Move:End", [] { Move_End(); });
    core::setNamedProcedure("Update:Move:STV:Data", [] { core::callProcedure<MoveLineForm>(core::RequestCode()); });
}

}  // namespace stock
