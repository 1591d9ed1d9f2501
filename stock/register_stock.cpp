/*
 * Fills the procedure table for sales, receipts, moves and pickers through the registration
 * function of each.
 */
#include "stock/register_stock.h"

#include "stock/sales/register_sales.h"
#include "stock/receipts/register_receipts.h"
#include "stock/moves/register_moves.h"
#include "stock/pickers/register_pickers.h"

namespace stock {

void registerStock() {
    registerSales();
    registerReceipts();
    registerMoves();
    registerPickers();
}

}  // namespace stock
