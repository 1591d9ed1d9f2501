/*
 * Runs the registration function of six reference-book groups, one after another, so that a single
 * call at program start-up level covers them. It passes no arguments and returns nothing.
 */
#include "refbooks/register_refbooks.h"

#include "refbooks/clients/register_clients.h"
#include "refbooks/goodstypes/register_goodstypes.h"
#include "refbooks/managers/register_managers.h"
#include "refbooks/goods/register_goods.h"
#include "refbooks/goodslist/register_goodslist.h"
#include "refbooks/selections/register_selections.h"

namespace refbooks {

void registerRefbooks() {
    registerClients();
    registerGoodsTypes();
    registerManagers();
    registerGoods();
    registerGoodsList();
    registerSelections();
}

}  // namespace refbooks
