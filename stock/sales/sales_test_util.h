#pragma once
// The sales tests' fixture: the stock fixture with the sales procedures registered, and
// helpers that add goods, waybills and lines.

#include "stock/sales/register_sales.h"
#include "stock/stock_test_util.h"

namespace stock::testing {

using core::ASTV;

class SalesTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        registerSales();
        createFiles({&HN, &NData, &STV, &CLI, &STP, &core::TTV, &core::MN});
        payType(2, 5, "Оплата наличными"_cp);
    }

    // Goods `id` with stock at warehouse w and in total, reservations, wholesale price 100.
    core::Goods goods(Long id, std::string_view name, int w, long stock, long reserved = 0, long total = -1) {
        core::Goods g{};
        g.ID = id;
        g.Name = name;
        g.Ed_R = "шт"_cp;
        g.Price_R = Decimal(120);
        g.Price_O = Decimal(100);
        g.NNal = Decimal(5);
        g.Ost[static_cast<std::size_t>(w)] = Decimal(stock);
        g.Reserv[static_cast<std::size_t>(w)] = Decimal(reserved);
        g.Ost[9] = Decimal(total < 0 ? stock : total);
        g.Reserv[9] = Decimal(reserved);
        add(STV, g);
        return g;
    }

    // Runs the named procedure on a thread of its own with the waybill (and line) in the
    // buffers, the thread's warehouse and price column set, as the callers do.
    std::shared_ptr<Outcome> call(std::string_view name, Long request, const core::WaybillHeader& h,
                                  const core::WaybillLine* l = nullptr, Long priceNo = 2) {
        auto out = std::make_shared<Outcome>();
        const core::WaybillLine lineCopy = l ? *l : core::WaybillLine{};
        rt::start([out, request, h, lineCopy, priceNo, name = std::string(name)] {
            *HN = h;
            *NData = lineCopy;
            core::No_Quelt() = h.From;
            core::PriceNo() = priceNo;
            core::RequestCode() = request;
            core::callNamed(name);
            out->response = core::ResponseCode();
            out->header = *HN;
            out->done = true;
        });
        ui->settle();
        return out;
    }
    static std::string messageText(const rt::test::Ui& u) {
        return u.messages().empty() ? std::string() : u.messages().back().text;
    }
};

}  // namespace stock::testing
