/*
 * Drives a GoodsCard through the files in short steps: hold the goods record, work the stock back
 * over waybill lines and corrections, read the lines again for the rows, then finish. phase_ and
 * begun_ say where to resume, but the place within a pass is the position of NData or OOP itself,
 * so nothing on this thread may reposition those files between two steps. Once state_ leaves
 * Running, the hold is given back and the result stays.
 */
#include "printing/cards/goods_card_gathering.h"

#include "core/data/records.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace printing::cards {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::NData;
using core::OOP;
using core::STV;

GoodsCardGathering::GoodsCardGathering(GoodsCard& card, rt::Long goodsId, GoodsGatherProgress progress, int rounds,
                                       int waitSeconds)
    : card_(card), goodsId_(goodsId), progress_(std::move(progress)), hold_(STV, {.rounds = rounds, .waitSeconds = waitSeconds}) {}

GoodsCardGathering::~GoodsCardGathering() { release(); }

// Keeps the error of a failed read for its message: releasing clears it.
void GoodsCardGathering::release() {
    const rt::ErrorState failure = rt::errorState();
    hold_.release();
    rt::errorState() = failure;
}

// The first failure wins. Callers return false along with it, which ends the loop in step().
void GoodsCardGathering::fail(GoodsGathered why) {
    if (state_ == GoodsGathered::Running) state_ = why;
}

// Makes one attempt per call. Busy returns false with state_ still Running, so the next step tries
// again. With the default 51 rounds, the failed count told before an attempt goes from 0 to 50,
// the range given to the progress bar.
bool GoodsCardGathering::hold() {
    if (hold_.roundsFailed() == 0 && progress_.phase) progress_.phase("Захват файла"_cp, 50);
    if (progress_.step) progress_.step(hold_.roundsFailed());
    const rt::store::Round round = hold_.round([&] {
        STV->ID = goodsId_;
        return STV.get("BY_ID");
    });
    if (round == rt::store::Round::Busy) return false;
    if (round == rt::store::Round::Exhausted) return fail(GoodsGathered::HeldElsewhere), false;
    // Tested before the general failure, so that a missing goods record is told as Gone and not as
    // a read error.
    if (hold_.error() == rt::err::NotFound) return fail(GoodsGathered::Gone), false;
    if (round == rt::store::Round::Failed) return fail(GoodsGathered::ReadFailed), false;
    if (progress_.phase) progress_.phase("Получение остатка"_cp, 0);
    // The stock is taken after the record is held, because everything that follows is worked back
    // from this figure.
    card_.begin(STV->Ost[9].value());
    phase_ = Phase::Opening;
    return true;
}

// Serves both the opening stock and the rows. False means either a spent budget or a failure, and
// state_ tells which; after a spent budget begun_ stays true and the next call goes on with the
// next record.
template <class Each>
bool GoodsCardGathering::lines(Each each, Phase then, StepClock& clock) {
    if (!begun_) {
        if (progress_.phase) progress_.phase({}, static_cast<long>(NData.records()));
        NData.clear();
        NData->ID_Tov = goodsId_;
        if (NData.setOrderAt("BY_TOV") != 0) return fail(GoodsGathered::ReadFailed), false;
        begun_ = true;
        told_ = false;
        read_ = 0;
    }
    for (;;) {
        const int rc = NData.next();
        // The order keeps an item's lines together, so the first line of another item ends the
        // pass just as the end of the file does.
        if (rc == rt::err::RecordNotAvailable || (rc == 0 && NData->ID_Tov != goodsId_)) break;
        if (rc != 0) return fail(GoodsGathered::ReadFailed), false;
        if (progress_.step) progress_.step(++read_);
        HN->ID = NData->ID_HN;
        // A line without its header is skipped in both passes, so the opening stock and the rows
        // leave out the same lines. Another read error ends the computation.
        if (const int h = HN.get("BY_ID"); h != 0) {
            if (h != rt::err::NotFound) return fail(GoodsGathered::ReadFailed), false;
            if (!told_ && progress_.missingHeader) progress_.missingHeader(NData->ID_HN);
            told_ = true;
        } else if (each(*NData, *HN) != CardStep::Ok) {
            return fail(GoodsGathered::TooLarge), false;
        }
        // Checked after a line is fully handled, so each call gets at least one line further and
        // no line is counted twice.
        if (clock.spent()) return false;
    }
    begun_ = false;
    phase_ = then;
    return true;
}

bool GoodsCardGathering::corrections(StepClock& clock) {
    if (!begun_) {
        OOP.clear();
        OOP->ID_STV = goodsId_;
        if (OOP.setOrderAt("BY_TOV") != 0) return fail(GoodsGathered::ReadFailed), false;
        begun_ = true;
    }
    for (;;) {
        const int rc = OOP.next();
        if (rc == rt::err::RecordNotAvailable || (rc == 0 && OOP->ID_STV != goodsId_)) break;
        if (rc != 0) return fail(GoodsGathered::ReadFailed), false;
        if (card_.correction(*OOP) != CardStep::Ok) return fail(GoodsGathered::TooLarge), false;
        if (clock.spent()) return false;
    }
    // The stock is final here: every line and correction has been undone, and the rows of the
    // period are yet to come.
    card_.openingRow();
    begun_ = false;
    phase_ = Phase::Rows;
    return true;
}

// Goes on into the next phase while the budget lasts. Calling it again after the end does no more
// work and returns the same result.
GoodsGathered GoodsCardGathering::step(const StepBudget& budget) {
    StepClock clock(budget);
    bool more = true;
    while (more && state_ == GoodsGathered::Running) {
        switch (phase_) {
        case Phase::Hold: more = hold(); break;
        case Phase::Opening:
            more = lines([&](const auto& l, const auto& h) { return card_.takeBack(l, h); }, Phase::Corrections, clock);
            break;
        case Phase::Corrections: more = corrections(clock); break;
        case Phase::Rows:
            more = lines(
                [&](const auto& l, const auto& h) {
                    CLI.clear();
                    // The party is the side that is not a warehouse: from 5 to 250 looks up client
                    // 250. If the client cannot be read, the row is kept with an empty name.
                    CLI->ID = isWarehouse(h.From) ? h.To_ : h.From;
                    const std::string party =
                        CLI.get("BY_ID") == 0 ? std::string(rt::clip(CLI->Name.view())) : std::string();
                    return card_.movement(l, h, party);
                },
                Phase::Finish, clock);
            break;
        case Phase::Finish:
            state_ = card_.finish() == CardStep::Ok ? GoodsGathered::Done : GoodsGathered::TooLarge;
            break;
        }
    }
    if (state_ != GoodsGathered::Running) release();
    return state_;
}

GoodsGathered gatherGoodsCard(GoodsCard& card, rt::Long goodsId, const GoodsGatherProgress& progress, int rounds,
                              int waitSeconds) {
    GoodsCardGathering g(card, goodsId, progress, rounds, waitSeconds);
    GoodsGathered got;
    // Each step makes at most one attempt at the record, so the loop can last for all the rounds
    // and their waits before it gives HeldElsewhere.
    while ((got = g.step()) == GoodsGathered::Running) {
    }
    return got;
}

}  // namespace printing::cards
