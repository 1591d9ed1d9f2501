#include "stock/moves/register_moves.h"

namespace stock {

void registerMoves() {}

}  // namespace stock
