/*
 * Runs the shared child search over three relations and stops at the first that holds the goods or
 * cannot be read.
 */
#include "core/integrity/goods_in_use.h"

#include "core/integrity/relations.h"

namespace core {

namespace {

template <class C, class F>
bool holds(const integrity::Link<C, F>& l, rt::Long id, GoodsHolder& out) {
    const integrity::Walk w = integrity::firstChild(l, id);
    if (w == integrity::Walk::Done) return false;
    // A failed read is reported like a holder, not as none.
    out = {l.name, w != integrity::Walk::Found};
    return true;
}

}  // namespace

GoodsHolder goodsHeldBy(rt::Long goods) {
    GoodsHolder h;
    (void)(holds(integrity::linesOfGoods, goods, h) || holds(integrity::reservationsOfGoods, goods, h) ||
           holds(integrity::selectionLinesOfGoods, goods, h));
    return h;
}

}  // namespace core
