#pragma once
// The cash tests' fixture: the stock fixture with the cash book's files created, the three
// total records (at 0), the payment types 1 (STP:No 5), 2 (7) and 4 (9), and what the tests
// add and read back.

#include "cash/engine/cash_totals.h"
#include "core/data/records.h"
#include "stock/stock_test_util.h"

#include <array>
#include <string>

namespace cash::testing {

using namespace rt::literals;
using core::AKAS;
using core::CLI;
using core::KAS;
using core::OOP;
using core::STP;
using refbooks::testing::clipped;
using rt::Decimal;
using rt::Long;
namespace Request = core::Request;
namespace Response = core::Response;

inline Decimal dec(const char* text) { return Decimal::parse(text).value(); }

class CashTest : public stock::testing::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        createFiles({&KAS, &CLI, &STP, &OOP, &core::IDAUTO});
        for (Long id = 1; id <= 3; ++id) {
            core::CashOperation t{};
            t.ID = id;
            add(KAS, t);
        }
        payType(1, 5, "Ручная оплата"_cp);
        payType(2, 7, "Оплата наличными"_cp);
        payType(4, 9, "Оплата безналичными"_cp);
    }

    // An operation as stored (the totals are the test's business).
    core::CashOperation operation(Long id, rt::Byte nal, const char* many, Long in, Long out, Long check = 1,
                                  rt::Byte prov = 0) {
        core::CashOperation op{};
        op.ID = id;
        op.Nal = nal;
        op.Many = dec(many);
        op.ID_IN = in;
        op.ID_OUT = out;
        op.CHECK = check;
        op.Prov = prov;
        op.Date = op.Date_Kas = rt::today();
        op.Time = 100 + id;
        add(KAS, op);
        return op;
    }
    // A client with the given counters [index] = value.
    core::Client clientWith(Long id, std::string_view name, std::initializer_list<std::pair<int, const char*>> counters) {
        core::Client c{};
        c.ID = id;
        c.Name = name;
        for (auto [i, v] : counters) c.Current[static_cast<std::size_t>(i)] = dec(v);
        add(CLI, c);
        return c;
    }
    void setTotal(Long id, const char* many) {
        core::FileUse use{KAS};
        KAS->ID = id;
        ASSERT_EQ(KAS.get("BY_ID"), 0);
        KAS->Many = dec(many);
        ASSERT_EQ(KAS.put(), 0);
    }
    // Totals records 1, 2, 3 as text.
    std::array<std::string, 3> totals() {
        std::array<std::string, 3> out;
        for (Long id = 1; id <= 3; ++id) out[static_cast<std::size_t>(id - 1)] = Decimal(stored(KAS, id).Many).toString();
        return out;
    }
    std::array<std::string, 20> counters(Long client) {
        const core::Client c = stored(CLI, client);
        std::array<std::string, 20> out;
        for (std::size_t i = 1; i <= 20; ++i) out[i - 1] = Decimal(c.Current[i]).toString();
        return out;
    }
};

}  // namespace cash::testing
