#pragma once
// The receipts tests' fixture: the stock fixture with the receipt procedures registered,
// and helpers that add goods, receipts and lines and run a procedure on a thread of its own.

#include "stock/receipts/register_receipts.h"
#include "stock/stock_test_util.h"

namespace stock::testing {

class ReceiptsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        core::Qlt_Name[9] = "Склад 9"_cp;
        registerReceipts();
        createFiles({&HN, &NData, &STV, &CLI, &STP, &core::TTV});
        payType(2, 5, "Наличные"_cp);
    }

    // Goods `id` with stock at warehouse w and in total; maximum receipt price 200.
    core::Goods goods(Long id, std::string_view name, int w, long stock, long total = -1) {
        core::Goods g{};
        g.ID = id;
        g.Name = name;
        g.Ed_R = "шт"_cp;
        g.Price_R = Decimal(120);
        g.Price_O = Decimal(100);
        g.Price_U = Decimal(90);
        g.Price_M = Decimal(200);
        g.NNal = Decimal(5);
        g.Ost[static_cast<std::size_t>(w)] = Decimal(stock);
        g.Ost[9] = Decimal(total < 0 ? stock : total);
        add(STV, g);
        return g;
    }

    // Runs the named procedure on a thread of its own with the receipt (and a line with its
    // goods) in the buffers and the thread's warehouse set, as the callers do.
    std::shared_ptr<Outcome> call(std::string_view name, Long request, const core::WaybillHeader& h,
                                  const core::WaybillLine* l = nullptr, const core::Goods* g = nullptr,
                                  rt::Byte warehouse = 1) {
        auto out = std::make_shared<Outcome>();
        const core::WaybillLine lineCopy = l ? *l : core::WaybillLine{};
        const core::Goods goodsCopy = g ? *g : core::Goods{};
        rt::start([out, request, h, lineCopy, goodsCopy, warehouse, name = std::string(name)] {
            *HN = h;
            *NData = lineCopy;
            *STV = goodsCopy;
            core::No_Quelt() = warehouse;
            core::RequestCode() = request;
            core::callNamed(name);
            out->response = core::ResponseCode();
            out->header = *HN;
            out->done = true;
        });
        ui->settle();
        return out;
    }
    std::string lastMessage() const {
        return ui->messages().empty() ? std::string() : ui->messages().back().text;
    }
};

}  // namespace stock::testing
