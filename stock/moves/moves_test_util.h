#pragma once
// The moves tests' fixture: the stock fixture with the moves procedures registered, and
// helpers that add goods, moves and lines and run a procedure on a thread of its own.

#include "stock/moves/register_moves.h"
#include "stock/stock_test_util.h"

namespace stock::testing {

inline Decimal dec(std::string_view text) { return *Decimal::parse(text); }

class MovesTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        registerMoves();
        createFiles({&HN, &NData, &STV, &core::TTV});
    }

    // Goods `id` with `stock` at warehouse w (and `reserved` of it), `total` in all.
    core::Goods goods(Long id, std::string_view name, int w, std::string_view stock, std::string_view reserved = "0",
                      std::string_view total = "100", std::string_view price = "10") {
        core::Goods g{};
        g.ID = id;
        g.Name = name;
        g.Ed_R = "шт"_cp;
        g.Price_U = dec(price);
        g.Ost[static_cast<std::size_t>(w)] = dec(stock);
        g.Reserv[static_cast<std::size_t>(w)] = dec(reserved);
        g.Ost[9] = dec(total);
        add(STV, g);
        return g;
    }
    // A move from warehouse `from` to `to` with both totals `current` (Total given apart).
    core::WaybillHeader move(Long id, Long no, Long from, Long to, std::string_view current = "0",
                             std::string_view total = {}) {
        core::WaybillHeader h{};
        h.ID = id;
        h.No = no;
        h.From = from;
        h.To_ = to;
        h.Pay_Type = 128;
        h.Date = h.Date_N = rt::today();
        h.Current = dec(current);
        h.Total = dec(total.empty() ? current : total);
        // Nothing open of a total: an accepted move.
        h.Is_Pay = h.Current.value().isZero() && !h.Total.value().isZero() ? 1 : 0;
        add(HN, h);
        return h;
    }
    core::WaybillLine line(Long id, Long moveId, Long goodsId, std::string_view kol, std::string_view price,
                           std::string_view open = {}) {
        core::WaybillLine l{};
        l.ID = id;
        l.ID_HN = moveId;
        l.ID_Tov = goodsId;
        l.Kol = dec(kol);
        l.OST = dec(open.empty() ? kol : open);
        l.Price = dec(price);
        add(NData, l);
        return l;
    }

    void setTotals(Long moveId, std::string_view current, std::string_view total) {
        core::FileUse use{HN};
        HN->ID = moveId;
        ASSERT_EQ(HN.get("BY_ID"), 0);
        HN->Current = dec(current);
        HN->Total = dec(total);
        ASSERT_EQ(HN.put(), 0);
    }

    Decimal stockAt(Long goodsId, std::size_t w) { return stored(STV, goodsId).Ost[w].value(); }

    // Runs the named procedure on a thread of its own with the move (and a line with its
    // goods) in the buffers.
    std::shared_ptr<Outcome> call(std::string_view name, Long request, const core::WaybillHeader& h,
                                  const core::WaybillLine* l = nullptr, const core::Goods* g = nullptr) {
        auto out = std::make_shared<Outcome>();
        const core::WaybillLine lineCopy = l ? *l : core::WaybillLine{};
        const core::Goods goodsCopy = g ? *g : core::Goods{};
        rt::start([out, request, h, lineCopy, goodsCopy, name = std::string(name)] {
            *HN = h;
            *NData = lineCopy;
            *STV = goodsCopy;
            core::RequestCode() = request;
            core::callNamed(name);
            out->response = core::ResponseCode();
            out->header = *HN;
            out->done = true;
        });
        ui->settle();
        return out;
    }
};

}  // namespace stock::testing
