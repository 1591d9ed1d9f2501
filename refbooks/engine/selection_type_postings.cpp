/*
 * Adds to a selection the goods of one type that have stock, or deletes the selection's lines of
 * that type, with the writes inside one transaction over SEL. Adding walks STV along its type key
 * and asks readSelectionLine about a candidate before writing it; removing collects positions
 * first and deletes afterwards. Both work through the shared SEL buffer, so a caller must not rely
 * on what it held there before the call.
 */
#include "refbooks/engine/selection_type_postings.h"

#include "core/data/file_names.h"
#include "core/data/records/selection_lines.h"
#include "core/names/warehouses.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace refbooks::engine {

using namespace rt::literals;
using core::SEL;
using core::STV;
using core::posting::Icon;
using core::posting::Refusal;

namespace {

std::string fileName() { return std::string(rt::clip(core::Sel_File)); }

rt::store::Transaction::Options options() { return {.timeout = std::chrono::seconds(1)}; }

Result refused(Refusal why, std::string_view text, std::string_view caption) {
    return core::posting::refusal(why, text, caption, Icon::Question);
}

}  // namespace

// The clipped text is copied because strtol needs a terminating zero. "12" followed by blanks
// gives 12; a blank text gives 0.
rt::Long goodsTypeNumber(std::string_view text) {
    const std::string s(rt::clip(text));
    return static_cast<rt::Long>(std::strtol(s.c_str(), nullptr, 10));
}

bool inStock(const core::Goods& goods) { return goods.Ost[core::AllWarehouses].value() != rt::Decimal(0); }

int readSelectionLine(rt::Long selection, rt::Long goods) {
    SEL.clear();
    SEL->ID = goods;
    SEL->ID_HS = selection;
    return SEL.get("BY_ID");
}

Result addTypeToSelection(rt::Long selection, rt::Long type, rt::Long* last) {
    // Zeroed before the transaction begins and set again after the commit, so a refused call
    // cannot leave an old number or one of a line that was not kept.
    if (last) *last = 0;
    rt::store::Transaction tx({&SEL}, options());
    if (!tx) return refused(Refusal::Busy, std::string("Не могу начать транзакцию "_cp) + fileName(), "Ошибка"_cp);
    rt::Long added = 0;
    STV.clear();
    STV->ID_TTV = std::to_string(type);
    STV.setOrderAt("BY_TTV");
    // The key keeps goods of one type together, so the first other type ends the walk.
    while (STV.next() == 0 && goodsTypeNumber(STV->ID_TTV.view()) == type) {
        if (!inStock(*STV)) continue;
        const rt::Long goods = STV->ID;
        // 0 means the selection already holds the goods, so repeating the call adds no second
        // line. The lookup also clears the SEL buffer, which is why the fields are filled after
        // it.
        if (readSelectionLine(selection, goods) == 0) continue;
        SEL->ID = goods;
        SEL->NO = type;
        SEL->ID_HS = selection;
        if (SEL.add() != 0) return refused(Refusal::Failed, rt::errorText() + fileName(), "Ошибка"_cp);
        added = goods;
    }
    if (tx.commit() != 0) return refused(Refusal::Failed, rt::errorText() + fileName(), "Ошибка"_cp);
    if (last) *last = added;
    return core::posting::done();
}

// The lines are found in the key the contents' list reads, then deleted.
Result removeTypeFromSelection(rt::Long selection, rt::Long type) {
    rt::store::Transaction tx({&SEL}, options());
    if (!tx) return refused(Refusal::Busy, rt::errorText(), fileName());
    // Positions are gathered first so that no line is erased while next() is still walking the
    // same file by BY_HS.
    std::vector<std::string> found;
    SEL.clear();
    SEL->ID_HS = selection;
    SEL.setOrderAt("BY_HS");
    while (SEL.next() == 0 && SEL->ID_HS == selection)
        if (SEL->NO == type) found.push_back(SEL.position());
    for (const std::string& p : found)
        if (SEL.getAt(p) != 0 || SEL.erase() != 0) return refused(Refusal::Failed, rt::errorText(), fileName());
    if (tx.commit() != 0) return refused(Refusal::Failed, rt::errorText(), fileName());
    return core::posting::done();
}

}  // namespace refbooks::engine
