#pragma once
// The built-in reports' test fixture: the stock fixture with goods of types "9" and "10",
// a sink that keeps the text form of the printed pages, and the run of a report procedure
// on a program thread of its own.

#include "core/framework/procedure.h"
#include "core/params/parameter_globals.h"
#include "core/preview_reports.h"
#include "platform/datetime/date.h"
#include "platform/errors/error_texts.h"
#include "platform/report/golden_test_util.h"
#include "platform/report/print_sink.h"
#include "stock/stock_test_util.h"

#include <string>
#include <vector>

namespace printing::reports::testing {

using namespace rt::literals;
using rt::Decimal;
using rt::Long;

// Keeps the dump of every printed page, read while the page files still exist.
class DumpSink : public rt::PrintSink {
public:
    bool print(const std::vector<std::string>& pages, const rt::PrinterOptions&, const std::string&) override {
        ++jobs;
        text = rt::testing_golden::dumpList(pages);
        if (!pdf.empty()) rt::printPagesToPdf(pages, pdf);
        return true;
    }
    int jobs = 0;
    std::string text;
    std::string pdf;  // also written to this PDF file when set
};

// 1 March 2026, the day the goldens were made on.
inline Long reportDay() { return rt::dateOf(3, 1, 2026); }

class ReportsTest : public stock::testing::StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        core::PreviewReports = 0;
        rt::setClockOverride(reportDay(), 1000);
        savedFirm_ = std::string(core::FirmName.view());
        core::FirmName = "ООО \"Вектор\""_cp;
        rt::setRussianErrorTexts();  // as the program sets them at start
    }
    void TearDown() override {
        rt::clearClockOverride();
        core::FirmName = savedFirm_;
        rt::setEnglishErrorTexts();
        StockTest::TearDown();
    }

    void goodsType(Long id, std::string_view name) {
        core::GoodsType t{};
        t.ID = id;
        t.Name = name;
        add(core::TTV, t);
    }
    // A goods item of the type with the stock of warehouses 1 and 2 (9: their sum).
    core::Goods goods(Long id, std::string_view type, std::string_view name, Decimal ost1, Decimal ost2,
                      Decimal priceU, Decimal kolO = Decimal(0)) {
        core::Goods g{};
        g.ID = id;
        g.ID_TTV = type;
        g.Name = name;
        g.Ed_R = "шт"_cp;
        g.Ost[1] = ost1;
        g.Ost[2] = ost2;
        g.Ost[9] = ost1 + ost2;
        g.Price_U = priceU;
        g.Price_R = priceU * Decimal(2);
        g.Price_O = priceU + Decimal(1);
        g.Kol_O = kolO;
        g.Ed_O = "кор"_cp;
        add(core::STV, g);
        return g;
    }
    void select(Long selection, Long goodsId) {
        core::SelectionLine l{};
        l.ID_HS = selection;
        l.ID = goodsId;
        add(core::SEL, l);
    }

    // A waybill header of the period's fixture: from, to, dated, presented (Is_Pay), paid by.
    void header(Long id, Long from, Long to, Long date, rt::Byte isPay, rt::Byte payType, long total = 0) {
        core::WaybillHeader h{};
        h.ID = id;
        h.No = id;
        h.From = from;
        h.To_ = to;
        h.Date_N = h.Date = date;
        h.Is_Pay = isPay;
        h.Pay_Type = payType;
        h.Total = h.Current = Decimal(total);
        add(core::HN, h);
    }

    // Starts the procedure on a program thread of its own; it prints into sink.
    template <class P, class... A>
    void open(A... args) {
        rt::start([this, args...] {
            core::callProcedure<P>(0, args..., &sink);
            done = true;
        });
        ui->settle();
    }

    DumpSink sink;
    bool done = false;

private:
    std::string savedFirm_;
};

}  // namespace printing::reports::testing
