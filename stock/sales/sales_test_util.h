#pragma once
// The sales tests' fixture: the reference books' fixture with the waybill files, warehouses
// named, the sales procedures registered, and helpers that add goods, clients, payment
// types, waybills and lines.

#include "core/data/records.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "refbooks/refbooks_test_util.h"
#include "stock/sales/register_sales.h"
#include "core/thread_choices.h"

#include <memory>
#include <string>
#include <vector>

namespace stock::testing {

using namespace rt::literals;
using refbooks::testing::clipped;
using rt::Decimal;
using rt::Long;
using core::ACLI;
using core::ASTV;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
namespace Request = core::Request;
namespace Response = core::Response;

// What the caller saw when a procedure returned.
struct Outcome {
    bool done = false;
    Long response = 0;
    core::WaybillHeader header{};
};

class SalesTest : public refbooks::testing::RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        for (std::size_t n = 1; n <= 8; ++n) {
            savedNames_.emplace_back(core::Qlt_Name[n].view());
            core::Qlt_Name[n] = std::string("Склад "_cp) + std::to_string(n);
        }
        registerSales();
        for (rt::FileBase* f : std::vector<rt::FileBase*>{&HN, &NData, &STV, &CLI, &STP, &core::TTV, &core::MN}) {
            ASSERT_EQ(f->open(rt::FileBase::kReadWriteDenyNone, true), 0) << f->label();
            f->close();
        }
        payType(2, 5, "Оплата наличными"_cp);
    }
    void TearDown() override {
        for (std::size_t n = 1; n <= 8; ++n) core::Qlt_Name[n] = savedNames_[n - 1];
        RefbooksTest::TearDown();
    }

    void payType(Long id, Long no, std::string_view name) {
        core::Parameter p{};
        p.ID = id;
        p.No = no;
        p.Data = name;
        add(STP, p);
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
    core::Client client(Long id, std::string_view name) {
        core::Client c{};
        c.ID = id;
        c.Name = name;
        add(CLI, c);
        return c;
    }
    core::WaybillHeader waybill(Long id, Long no, Long from, Long to, long total = 0) {
        core::WaybillHeader h{};
        h.ID = id;
        h.No = no;
        h.From = from;
        h.To_ = to;
        h.Pay_Type = 2;
        h.Date = h.Date_N = rt::today();
        h.Total = Decimal(total);
        h.Current = Decimal(total);
        add(HN, h);
        return h;
    }
    core::WaybillLine line(Long id, Long waybillId, Long goodsId, long kol, long price) {
        core::WaybillLine l{};
        l.ID = id;
        l.ID_HN = waybillId;
        l.ID_Tov = goodsId;
        l.Kol = Decimal(kol);
        l.OST = Decimal(kol);
        l.Price = Decimal(price);
        l.Price_ = Decimal(price);
        add(NData, l);
        return l;
    }

    template <class T>
    T stored(rt::FileRef<T>& file, Long id) {
        core::FileUse use{file};
        file.clear();
        file->ID = id;
        EXPECT_EQ(file.get("BY_ID"), 0) << file.label() << " " << id;
        return *file;
    }
    template <class T>
    bool exists(rt::FileRef<T>& file, Long id) {
        core::FileUse use{file};
        file->ID = id;
        return file.get("BY_ID") == 0;
    }
    Long records(rt::FileBase& file) {
        core::FileUse use{file};
        return file.records();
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

private:
    std::vector<std::string> savedNames_;
};

}  // namespace stock::testing
