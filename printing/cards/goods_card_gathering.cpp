#include "printing/cards/goods_card_gathering.h"

#include "core/data/records.h"
#include "platform/errors/error_codes.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace printing::cards {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::NData;
using core::OOP;
using core::STV;

namespace {

struct HoldGuard {
    ~HoldGuard() { STV.release(); }
};

// Each line of the goods item with its header; false when a read fails.
template <class F>
bool eachLine(rt::Long goodsId, const GoodsGatherProgress& progress, F&& each) {
    if (progress.phase) progress.phase({}, static_cast<long>(NData.records()));
    NData.clear();
    NData->ID_Tov = goodsId;
    if (NData.setOrderAt("BY_TOV") != 0) return false;
    bool told = false;
    long read = 0;
    for (;;) {
        const int rc = NData.next();
        if (rc == rt::err::RecordNotAvailable) return true;
        if (rc != 0) return false;
        if (NData->ID_Tov != goodsId) return true;
        if (progress.step) progress.step(++read);
        HN->ID = NData->ID_HN;
        if (const int h = HN.get("BY_ID"); h != 0) {
            if (h != rt::err::NotFound) return false;
            if (!told && progress.missingHeader) progress.missingHeader(NData->ID_HN);
            told = true;
            continue;
        }
        if (!each(*NData, *HN)) return false;
    }
}

}  // namespace

GoodsGathered gatherGoodsCard(GoodsCard& card, rt::Long goodsId, const GoodsGatherProgress& progress, int rounds,
                              int waitSeconds) {
    if (progress.phase) progress.phase("Захват файла"_cp, 50);
    HoldGuard guard;
    for (int n = 0;; ++n) {
        if (progress.step) progress.step(n);
        STV.hold(waitSeconds);
        STV->ID = goodsId;
        const int rc = STV.get("BY_ID");
        if (rc == 0) break;
        if (rc == rt::err::NotFound) return GoodsGathered::Gone;
        if (rc != rt::err::RecordHeld) return GoodsGathered::ReadFailed;
        if (n + 1 >= rounds) return GoodsGathered::HeldElsewhere;
    }

    bool tooLarge = false;
    auto ok = [&](CardStep s) {
        tooLarge = tooLarge || s == CardStep::TooLarge;
        return !tooLarge;
    };
    if (progress.phase) progress.phase("Получение остатка"_cp, 0);
    card.begin(STV->Ost[9].value());
    if (!eachLine(goodsId, progress, [&](const auto& l, const auto& h) { return ok(card.takeBack(l, h)); }))
        return tooLarge ? GoodsGathered::TooLarge : GoodsGathered::ReadFailed;
    OOP.clear();
    OOP->ID_STV = goodsId;
    if (OOP.setOrderAt("BY_TOV") != 0) return GoodsGathered::ReadFailed;
    for (;;) {
        const int rc = OOP.next();
        if (rc == rt::err::RecordNotAvailable || (rc == 0 && OOP->ID_STV != goodsId)) break;
        if (rc != 0) return GoodsGathered::ReadFailed;
        if (!ok(card.correction(*OOP))) return GoodsGathered::TooLarge;
    }
    card.openingRow();

    const bool lines = eachLine(goodsId, progress, [&](const auto& l, const auto& h) {
        const bool sale = isWarehouse(h.From);
        CLI.clear();
        CLI->ID = sale ? h.To_ : h.From;
        const std::string party = CLI.get("BY_ID") == 0 ? std::string(rt::clip(CLI->Name.view())) : std::string();
        return ok(card.movement(l, h, party));
    });
    if (!lines) return tooLarge ? GoodsGathered::TooLarge : GoodsGathered::ReadFailed;
    if (card.finish() != CardStep::Ok) return GoodsGathered::TooLarge;
    return GoodsGathered::Done;
}

}  // namespace printing::cards
