#pragma once
// The computation of the goods card over the files of this thread (STV, NData, HN, OOP, CLI
// open), in steps: the goods record held (one attempt a step while it is held elsewhere), the
// opening stock, the rows of the period and the totals. The hold lasts across the steps and
// is given back on every way out, also when the computation is dropped between two steps.

#include "printing/cards/card_steps.h"
#include "printing/cards/goods_card.h"
#include "platform/store/lock_set.h"

#include <functional>
#include <string_view>

namespace printing::cards {

struct GoodsGatherProgress {
    std::function<void(std::string_view text, long range)> phase;
    std::function<void(long read)> step;
    // A waybill line without its header, once per pass over the lines.
    std::function<void(rt::Long waybill)> missingHeader;
};

enum class GoodsGathered { Running, Done, HeldElsewhere, Gone, ReadFailed, TooLarge };

class GoodsCardGathering {
public:
    // rounds, waitSeconds: the attempts to hold the goods record and each one's wait. card
    // outlives the computation.
    GoodsCardGathering(GoodsCard& card, rt::Long goodsId, GoodsGatherProgress progress, int rounds = 51,
                       int waitSeconds = 1);
    ~GoodsCardGathering();
    GoodsCardGathering(const GoodsCardGathering&) = delete;
    GoodsCardGathering& operator=(const GoodsCardGathering&) = delete;

    // Works on within the budget; Running while there is more to do. An attempt to hold the
    // record that fails ends its step.
    GoodsGathered step(const StepBudget& budget = {});

private:
    enum class Phase { Hold, Opening, Corrections, Rows, Finish };
    bool hold();
    // One pass over the item's lines, each with its header; true at its end.
    template <class Each>
    bool lines(Each each, Phase then, StepClock& clock);
    bool corrections(StepClock& clock);
    void fail(GoodsGathered why);
    void release();

    GoodsCard& card_;
    rt::Long goodsId_;
    GoodsGatherProgress progress_;
    Phase phase_ = Phase::Hold;
    bool begun_ = false;  // the pass positioned
    bool told_ = false;   // a line without header told in this pass
    long read_ = 0;
    rt::store::RecordHold hold_;
    GoodsGathered state_ = GoodsGathered::Running;
};

// The whole computation at once.
GoodsGathered gatherGoodsCard(GoodsCard& card, rt::Long goodsId, const GoodsGatherProgress& progress,
                              int rounds = 51, int waitSeconds = 1);

}  // namespace printing::cards
