#pragma once
// The computation of the goods card over the files of this thread (STV, NData, HN, OOP, CLI
// open): the goods record held (in rounds while it is held elsewhere), the opening stock, the
// rows of the period and the totals; the hold is given back on every way out.

#include "printing/cards/goods_card.h"

#include <functional>
#include <string_view>

namespace printing::cards {

struct GoodsGatherProgress {
    std::function<void(std::string_view text, long range)> phase;
    std::function<void(long read)> step;
    // A waybill line without its header, once per pass over the lines.
    std::function<void(rt::Long waybill)> missingHeader;
};

enum class GoodsGathered { Done, HeldElsewhere, Gone, ReadFailed, TooLarge };

// rounds, waitSeconds: the attempts to hold the goods record and each one's wait.
GoodsGathered gatherGoodsCard(GoodsCard& card, rt::Long goodsId, const GoodsGatherProgress& progress,
                              int rounds = 51, int waitSeconds = 1);

}  // namespace printing::cards
