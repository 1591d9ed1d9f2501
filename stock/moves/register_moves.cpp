/*
 * Binds the four move procedure names to their code, so that callers reach the forms, the list and
 * the acceptance through core::callNamed.
 */
#include "stock/moves/register_moves.h"

#include "core/framework/procedure.h"
#include "core/framework/procedure_table.h"
#include "core/names/procedure_names.h"
#include "stock/moves/move_acceptance.h"
#include "stock/moves/move_header_form.h"
#include "stock/moves/move_line_form.h"
#include "stock/moves/moves_list.h"

namespace stock {

void registerMoves() {
    // The request code is read inside the lambda, when the procedure is called; read at
    // registration it would be stale.
    core::setNamedProcedure(core::Proc::Move_STV, [] { core::callProcedure<MovesList>(core::RequestCode()); });
    core::setNamedProcedure(core::Proc::Update_Move_STV, [] { Update_Move_STV(); });
    core::setNamedProcedure(core::Proc::Move_End, [] { Move_End(); });
    core::setNamedProcedure(core::Proc::Update_Move_STV_Data, [] { core::callProcedure<MoveLineForm>(core::RequestCode()); });
}

}  // namespace stock
